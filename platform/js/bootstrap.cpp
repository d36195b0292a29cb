/*
 * Prepares a fresh node environment for scripts. RunBootstrap compiles the embedded script as a
 * function, hands it node's process object, node's require, a log callback and the debugger port,
 * and returns the control object the script builds. RemoveNodeGlobals then deletes names from the
 * global object; the script keeps working because it received what it needs as arguments.
 * PortOfInspectorUrl reads the port out of a debugger URL.
 */
#include "platform/js/bootstrap.h"

#include <string_view>
#include <tuple>

#include "platform/engine/engine_log.h"
#include "platform/js/convert.h"

namespace js::detail {

namespace {

// Node's own powers the bundle must not have: the process object, buffers,
// its module system and the network.
constexpr std::string_view kRemovedGlobals[] = {
    "process", "Buffer", "global", "require", "module", "exports", "__filename", "__dirname",
    "fetch", "FormData", "Headers", "Request", "Response", "crypto",
};

// The names are bound by position, so their order must match the args array in RunBootstrap.
constexpr const char* kBootstrapParams[] = {"process", "nativeRequire", "hostLog", "inspectorPort"};

// Levels follow engine::LogLevel: 0 plain, 1 warning, 2 error.
constexpr std::string_view kBootstrapSource = R"JS(
'use strict';
const util = nativeRequire('util');
const levels = { log: 0, info: 0, debug: 0, trace: 0, warn: 1, error: 2 };
const sink = {};
for (const name of Object.keys(levels)) {
  const level = levels[name];
  sink[name] = (...args) => hostLog(level, util.format(...args));
}
sink.assert = (ok, ...args) => {
  if (!ok) hostLog(2, 'Assertion failed' + (args.length ? ': ' + util.format(...args) : ''));
};
Object.defineProperty(globalThis, 'console', { value: sink, writable: true, configurable: true, enumerable: false });
const describe = (e) => (e !== null && typeof e === 'object' && typeof e.stack === 'string') ? e.stack : util.inspect(e);
process.on('unhandledRejection', (reason) => hostLog(2, 'unhandled promise rejection: ' + describe(reason)));
process.on('uncaughtException', (error) => hostLog(2, 'uncaught script exception: ' + describe(error)));
process.on('warning', (warning) => hostLog(1, 'script warning: ' + describe(warning)));
let inspector = null;
let url = '';
if (inspectorPort >= 0) {
  try {
    inspector = nativeRequire('inspector');
    inspector.open(inspectorPort, '127.0.0.1', false);
    url = inspector.url() || '';
  } catch (e) {
    hostLog(1, 'debugger not started: ' + describe(e));
  }
  if (!url) hostLog(1, 'debugger could not listen on 127.0.0.1:' + inspectorPort + ' (port in use?); going on without it');
}
return {
  // Read live: with port 0 the bound port is known only once the debugger's
  // own thread has settled it.
  url() { return url && inspector ? (inspector.url() || '') : ''; },
  close() { if (inspector && url) inspector.close(); },
};
)JS";

// Native end of the script's hostLog(level, text). A missing or unconvertible level counts as 0,
// and a missing text is logged as an empty one.
void HostLog(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  int level = info.Length() > 0 ? info[0]->Int32Value(isolate->GetCurrentContext()).FromMaybe(0) : 0;
  std::string text = info.Length() > 1 ? ToUtf8(isolate, info[1]) : std::string();
  // Checked before the cast, so that only the levels 0 to 2 reach the engine log.
  if (level < 0 || level > 2) level = 0;
  engine::EngineLog::Write(static_cast<engine::LogLevel>(level), text);
}

}  // namespace

// Compiles and calls the bootstrap script. An empty result means that compiling, creating the log
// function or running the script failed, or that the script returned something other than an
// object.
v8::MaybeLocal<v8::Object> RunBootstrap(v8::Local<v8::Context> context, const node::StartExecutionCallbackInfo& info,
                                        int inspectorPort) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::ScriptOrigin origin(isolate, ToV8String(isolate, "engine:bootstrap"));
  v8::ScriptCompiler::Source source(ToV8String(isolate, kBootstrapSource), origin);
  v8::Local<v8::String> params[std::size(kBootstrapParams)];
  for (size_t i = 0; i < std::size(kBootstrapParams); ++i) params[i] = ToV8String(isolate, kBootstrapParams[i]);
  v8::Local<v8::Function> fn, log;
  // The source is compiled as a function body with named parameters, which is why it may use a
  // top-level return and leaves no variables of its own on the global object.
  if (!v8::ScriptCompiler::CompileFunction(context, &source, std::size(params), params).ToLocal(&fn)) return {};
  if (!v8::Function::New(context, HostLog).ToLocal(&log)) return {};
  v8::Local<v8::Value> args[] = {info.process_object, info.native_require, log,
                                 v8::Integer::New(isolate, inspectorPort)};
  v8::Local<v8::Value> result;
  if (!fn->Call(context, v8::Undefined(isolate), std::size(args), args).ToLocal(&result) || !result->IsObject()) {
    return {};
  }
  return result.As<v8::Object>();
}

void RemoveNodeGlobals(v8::Local<v8::Context> context) {
  v8::Isolate* isolate = context->GetIsolate();
  auto global = context->Global();
  // The result of each delete is ignored on purpose, so one name that fails does not stop the
  // rest.
  for (auto name : kRemovedGlobals) {
    // A global that cannot be removed stays; nothing depends on its absence.
    std::ignore = global->Delete(context, ToV8String(isolate, name));
  }
}

int PortOfInspectorUrl(const std::string& url) {
  // ws://127.0.0.1:PORT/ID
  auto hostStart = url.find("://");
  if (hostStart == std::string::npos) return -1;
  auto slash = url.find('/', hostStart + 3);
  // Searches backwards from the slash, so colons in the path after it are not considered.
  auto colon = url.rfind(':', slash);
  if (colon == std::string::npos || colon < hostStart + 3) return -1;
  int port = 0;
  for (size_t i = colon + 1; i < url.size() && i < slash; ++i) {
    if (url[i] < '0' || url[i] > '9') return -1;
    port = port * 10 + (url[i] - '0');
    // Checked after each digit, so a long run of digits ends here before the int can overflow.
    if (port > 65535) return -1;
  }
  // A colon directly followed by the slash has no digits and gives -1 rather than port 0.
  return colon + 1 < slash ? port : -1;
}

}  // namespace js::detail
