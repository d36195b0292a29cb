#pragma once
// A script function held by the host: callable from C++ with converted
// arguments. Two handles made from the same script function are equal, so a
// host list of callbacks can find and remove the one a script registered.
#include <cstddef>
#include <functional>

#include "platform/js/convert.h"
#include "platform/js/value.h"

namespace js {

class Function : public Value {
 public:
  Function() = default;
  // Needs a handle scope of the engine's isolate.
  Function(ScriptEngine& engine, v8::Local<v8::Function> fn);
  // The function held by value, or an empty handle when it is not a function.
  static Function From(const Value& value);

  // Calls with `this` undefined. A script exception becomes a ScriptError;
  // microtasks and queued promise work run once the outermost call returns.
  template <typename... Args>
  Value Call(Args&&... args) const;

  // The same with arguments already converted; needs an active scope.
  Value CallRaw(v8::Local<v8::Value> receiver, int argc, v8::Local<v8::Value>* argv) const;

  v8::Local<v8::Function> Get(v8::Isolate* isolate) const { return Value::Get(isolate).As<v8::Function>(); }
  // Equal functions give equal hashes (the script object's identity hash).
  size_t Hash() const;
};

}  // namespace js

#include "platform/js/script_engine.h"

namespace js {

template <typename... Args>
Value Function::Call(Args&&... args) const {
  ScriptEngine* engine = Engine();
  if (!engine) throw ScriptError("call of a script function whose engine is gone", "");
  ScriptEngine::Scope scope(*engine);
  v8::Isolate* isolate = scope.isolate();
  v8::Local<v8::Value> argv[sizeof...(Args) + 1] = {ToV8(isolate, std::forward<Args>(args))...};
  return CallRaw(v8::Undefined(isolate), static_cast<int>(sizeof...(Args)), argv);
}

}  // namespace js

template <>
struct std::hash<js::Function> {
  size_t operator()(const js::Function& f) const { return f.Hash(); }
};
