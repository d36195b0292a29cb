/*
 * Builds the one script environment on demand and runs modules in it. Env() reads the static
 * settings and _jsCode at creation, so they must be set before its first use. StartMainTs, both
 * EvalByModule forms, EvalByFunction and BindNode go through the engine's ExecuteModule, while the
 * Eval pair goes through the script's own require. Exports read on either path follow one rule: a
 * missing one gives an empty function, and one that is not a function throws. A successful
 * StartMainTs opens the per-frame tick; OnDestroy closes it and drops the environment.
 */
#include "script/js_env_mgr.h"

#include <string_view>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/scene.h"
#include "platform/js/builtin_module_loader.h"
#include "runtime/extensions/quorv_object_extends_ex.h"
#include "script/app_controller.h"
#include "script/components/js_node.h"
#include "script/debugger_policy.h"
#include "script/delegate_call.h"
#include "script/js_loader_from_code.h"
#include "script/loader/mixer_loader.h"
#include "script/script_host.h"

using engine::EngineLog;

namespace {

constexpr const char* kChunkName = "chunk";
constexpr int kBuiltinIndex = 10;
constexpr int kBundleIndex = 30;

// A case-sensitive test of the start of the path: "jesk/host" matches "jesk/", but a bare "jesk"
// does not, since the slash is part of the prefix.
bool IsBuiltinPath(const std::string& path) {
  if (path.empty()) return false;
  for (std::string_view prefix : JsEnvMgr::kBuiltinPrefixes) {
    if (path.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

// Module names reach require as values, never as code.
constexpr const char* kRequireSource = "(function (name) { return require(name); })";
constexpr const char* kRequireBindSource = "(function (name) { return require(name).bind; })";

bool IsNullish(const js::Value& value) {
  // Tested before the engine is dereferenced; the scope opened next must be alive while the V8
  // value is read.
  if (value.IsEmpty()) return true;
  js::ScriptEngine::Scope scope(*value.Engine());
  return value.Get(scope.isolate())->IsNullOrUndefined();
}

// A missing (undefined or null) export gives an empty function.
js::Function ExportFunction(const js::Value& exports, const std::string& moduleName, const std::string& name) {
  js::Value value = exports.Property(name);
  if (IsNullish(value)) return {};
  js::Function fn = js::Function::From(value);
  if (fn.IsEmpty()) {
    throw js::ScriptError("export '" + name + "' of module '" + moduleName + "' is not a function", "");
  }
  return fn;
}

// GC_Collect of the extension library collects the script heap of the one
// environment, when there is one; it never creates the manager.
const bool kCollectorInstalled = [] {
  QuorvObjectExtends_Ex::SetCollector([] {
    if (auto* mgr = engine::Scenes::FindFirstActive<JsEnvMgr>()) mgr->CollectGarbage();
  });
  return true;
}();

}  // namespace

int JsEnvMgr::ModuleKindMode = XOR::MixerLoader::Original | XOR::MixerLoader::Content;

JsEnvMgr::JsEnvMgr() : MonoSingleton(engine::StepMask::Frame) {}

JsEnvMgr::~JsEnvMgr() {
  // Torn down without OnDestroy only at process exit, when the script engine
  // must no longer be touched: let the environment go with the process.
  (void)JsEnvObj.release();
}

std::shared_ptr<XOR::MixerLoader> JsEnvMgr::MakeLoaderChain(std::optional<std::string> jsCode) {
  auto mixer = std::make_shared<XOR::MixerLoader>();
  mixer->Mode = ModuleKindMode;
  // The built-in loader needs the lower index because the bundle loader answers every path with
  // the whole bundle text. Were it asked first, "jesk/host" would read as the bundle.
  mixer->AddLoader(std::make_shared<js::BuiltinModuleLoader>(), kBuiltinIndex, IsBuiltinPath);
  mixer->AddLoader(std::make_shared<JsLoaderFromCode>(std::move(jsCode)), kBundleIndex);
  return mixer;
}

// Runs inside the engine's collector: only logs and asks the host to end.
void JsEnvMgr::OnScriptHeapLimit(const js::HeapLimitReport& report) {
  // Whole mebibytes, rounded down: 1572864 bytes print as "1 MiB".
  auto mib = [](size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; };
  EngineLog::Error("script heap near its limit: " + mib(report.usedBytes) + " used of " + mib(report.limitBytes) +
                   " (limit at start " + mib(report.initialLimitBytes) + "); the running script was stopped");
  engine::App::RequestExit(kScriptHeapExitStatus);
}

std::unique_ptr<js::ScriptEngine> JsEnvMgr::CreateEnv() {
  // The chain gets a copy of the text, so a later change of _jsCode reaches only an environment
  // created after it.
  auto mixer = MakeLoaderChain(_jsCode);
  js::EngineOptions options{.inspectorPort = script::DebuggerPortFor(DebuggerPort)};
  if (options.inspectorPort != DebuggerPort) {
    EngineLog::Info("script debugger off: this Android build was made without script debugging");
  }
  options.heapLimitMb = ScriptHeapLimitMb;
  options.onHeapLimit = OnScriptHeapLimit;
  auto env = std::make_unique<js::ScriptEngine>(mixer, std::move(options));
  // Done before the environment is handed out, so the first module to run already finds the host
  // surface.
  script::InstallHostSurface(*env);
  return env;
}

js::ScriptEngine& JsEnvMgr::Env() {
  // JsEnvObj stays null until CreateEnv returns, so nothing called during creation may use Env():
  // it would start a second creation.
  if (!JsEnvObj) JsEnvObj = CreateEnv();
  return *JsEnvObj;
}

// Takes ownership and destroys the environment held before. After a null one, the next Env()
// creates a new environment.
void JsEnvMgr::SetEnv(std::unique_ptr<js::ScriptEngine> env) { JsEnvObj = std::move(env); }

void JsEnvMgr::StartMainTs() {
  EngineLog::Info("开始执行MainTs");
  try {
    Env().ExecuteModule("main");
  } catch (const std::exception& e) {
    EngineLog::Info(std::string("执行错误, reason: ") + e.what());
    throw;
  }
  // Reached only when "main" did not throw, so a failed first start leaves OnFrame idle.
  bStartMainTS = true;
}

void JsEnvMgr::EvalByModule(const std::string& moduleName) {
  EngineLog::Info("EvalByModule : " + moduleName);
  (void)Env().ExecuteModule(moduleName);
}

js::Function JsEnvMgr::BindExportOf(const std::string& moduleName) {
  js::Value exports = Env().ExecuteModule(moduleName);
  return ExportFunction(exports, moduleName, "bind");
}

// Evaluates a small wrapper function and calls it with the name. With bindExport the property is
// read on the script side, so only the export comes back, not the whole module object.
js::Value JsEnvMgr::RequireUnderChunk(const std::string& moduleName, bool bindExport) {
  js::ScriptEngine& env = Env();
  js::Function require = js::Function::From(env.Eval(bindExport ? kRequireBindSource : kRequireSource, kChunkName));
  return require.Call(moduleName);
}

js::Function JsEnvMgr::BindValueOf(const std::string& moduleName) {
  js::Value bind = RequireUnderChunk(moduleName, true);
  if (IsNullish(bind)) return {};
  js::Function fn = js::Function::From(bind);
  if (fn.IsEmpty()) throw js::ScriptError("export 'bind' of module '" + moduleName + "' is not a function", "");
  return fn;
}

void JsEnvMgr::Eval(const std::string& moduleName) { (void)RequireUnderChunk(moduleName, false); }

std::function<void()> JsEnvMgr::EvalByFunction(const std::string& moduleName, const std::string& functionName) {
  js::Function fn = ExportFunction(Env().ExecuteModule(moduleName), moduleName, functionName);
  // Gives an empty std::function for a missing export instead of a callback that does nothing. The
  // caller has to test it, since calling an empty one throws std::bad_function_call.
  if (!script::IsSet(fn)) return {};
  return [fn] { script::CallIfSet(fn); };
}

void JsEnvMgr::BindNode(engine::SceneObject* target, const std::string& moduleName) {
  // The node is found or added before the module is evaluated, so it stays on the target even if
  // the module throws or exports no binder. A second call reuses it.
  JsNode* node = target->Get<JsNode>();
  if (!node) node = target->Add<JsNode>();
  if (BindJsNode binder = EvalByModule<BindJsNode>(moduleName)) binder(node);
}

// _jsCode is kept, so the next environment can be made from the same bundle text.
void JsEnvMgr::DisposeEnv() { JsEnvObj.reset(); }

void JsEnvMgr::CollectGarbage() {
  if (JsEnvObj) JsEnvObj->CollectGarbage();
}

void JsEnvMgr::OnFrame() {
  // This gate also keeps a frame from creating the environment through Env() before the bundle
  // text has been handed over.
  if (!bStartMainTS || AppController::bPauseGame) return;
  Env().Tick();
  // Looked up after the tick, so a controller that appeared or went away during it is seen in its
  // present state.
  AppController* controller = AppController::Singleton();
  if (controller) script::CallDelegate(controller, "jsUpdate", controller->jsUpdate);
}

void JsEnvMgr::OnDestroy() {
  // With the flag down, a later OnFrame returns before Env(), which would otherwise build a new
  // environment.
  bStartMainTS = false;
  JsEnvObj.reset();
}
