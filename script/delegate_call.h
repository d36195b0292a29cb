#pragma once
// Calls of script delegates held in host fields. A delegate is a js::Function;
// an empty one (never set, cleared, or whose environment is gone) means the
// event is ignored. Script exceptions propagate as js::ScriptError.
#include <string_view>
#include <type_traits>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/js/function.h"
#include "platform/js/script_engine.h"
#include "script/host_object_bridge.h"

namespace script {

inline bool IsSet(const js::Function& fn) { return !fn.IsEmpty(); }

template <class T>
v8::Local<v8::Value> ToScriptArg(v8::Isolate* isolate, T&& value) {
  using Plain = std::remove_cvref_t<T>;
  if constexpr (std::is_pointer_v<Plain> && std::is_base_of_v<engine::Object, std::remove_pointer_t<Plain>>) {
    return HostObjectToScript(isolate, value);
  } else {
    return js::ToV8(isolate, std::forward<T>(value));
  }
}

// True when the engine's step-pass scope is the innermost scope: inside a
// pass of component steps, the first delegate call made where no scope is
// open opens one scope for the whole pass (frame_driver.h), so the engine
// is entered once per pass rather than once per component.
bool InStepPass(js::ScriptEngine& engine);

template <class... Args>
void CallIn(js::ScriptEngine& engine, v8::Isolate* isolate, const js::Function& fn, Args&&... args) {
  v8::Local<v8::Value> argv[sizeof...(Args) + 1] = {ToScriptArg(isolate, std::forward<Args>(args))...};
  (void)engine.CallFunction(fn.Get(isolate), v8::Undefined(isolate), static_cast<int>(sizeof...(Args)), argv);
}

// Calls fn with the arguments when it is set, for its effect: no handle is
// kept for the result, which keeps the per-frame delegates cheap.
template <class... Args>
void CallIfSet(const js::Function& fn, Args&&... args) {
  if (!IsSet(fn)) return;
  js::ScriptEngine& engine = *fn.Engine();
  if (InStepPass(engine)) {
    CallIn(engine, engine.Isolate(), fn, std::forward<Args>(args)...);
    return;
  }
  js::ScriptEngine::Scope scope(engine);
  CallIn(engine, scope.isolate(), fn, std::forward<Args>(args)...);
}

// The same, keeping the result; an empty value when fn is not set.
template <class... Args>
js::Value CallForResultIfSet(const js::Function& fn, Args&&... args) {
  if (!IsSet(fn)) return {};
  js::ScriptEngine::Scope scope(*fn.Engine());
  v8::Isolate* isolate = scope.isolate();
  v8::Local<v8::Value> argv[sizeof...(Args) + 1] = {ToScriptArg(isolate, std::forward<Args>(args))...};
  return fn.CallRaw(v8::Undefined(isolate), static_cast<int>(sizeof...(Args)), argv);
}

// The error of the delegate `name` of `owner` (null for a static hook): its
// text names the delegate, the owner's scene object by hierarchy path and
// carries the script's stack (file, line and column of each frame); the
// thrown value stays the same, so a script that caused the call still
// catches what was thrown.
js::ScriptError DelegateError(const engine::Component* owner, std::string_view name, const js::ScriptError& error);

// CallIfSet for a named delegate: a script exception comes back as its
// DelegateError, which the engine logs where the event came from.
template <class... Args>
void CallDelegate(const engine::Component* owner, std::string_view name, const js::Function& fn, Args&&... args) {
  if (!IsSet(fn)) return;
  try {
    CallIfSet(fn, std::forward<Args>(args)...);
  } catch (const js::ScriptError& e) {
    throw DelegateError(owner, name, e);
  }
}

// CallForResultIfSet for a named delegate.
template <class... Args>
js::Value CallDelegateForResult(const engine::Component* owner, std::string_view name, const js::Function& fn,
                                Args&&... args) {
  if (!IsSet(fn)) return {};
  try {
    return CallForResultIfSet(fn, std::forward<Args>(args)...);
  } catch (const js::ScriptError& e) {
    throw DelegateError(owner, name, e);
  }
}

}  // namespace script
