#pragma once
// Internal to the script engine: what runs once inside a fresh node
// Environment before any host code: console routed to the engine log,
// failures of script callbacks and promises logged instead of ending the
// process, the debugger opened, and node's own globals removed.
#include <string>

#include <node.h>

namespace js::detail {

struct BootstrapResult {
  v8::Local<v8::Object> control;  // { url(), close() }
  int inspectorPort = -1;
};

// Runs inside node::LoadEnvironment's start callback.
v8::MaybeLocal<v8::Object> RunBootstrap(v8::Local<v8::Context> context, const node::StartExecutionCallbackInfo& info,
                                        int inspectorPort);
// Removes node's globals; run after the bootstrap.
void RemoveNodeGlobals(v8::Local<v8::Context> context);
// The port in a debugger URL "ws://127.0.0.1:PORT/...", or -1.
int PortOfInspectorUrl(const std::string& url);

}  // namespace js::detail
