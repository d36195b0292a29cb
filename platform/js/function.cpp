/*
 * Wraps a script function for host use: From narrows a general value, CallRaw runs the function
 * through its engine, and Hash supports hashed containers.
 */
#include "platform/js/function.h"

namespace js {

Function::Function(ScriptEngine& engine, v8::Local<v8::Function> fn) : Value(engine, fn) {}

Function Function::From(const Value& value) {
  Function f;
  // Assigns only the Value part; Function adds no fields, so nothing is lost.
  if (value.IsFunction()) static_cast<Value&>(f) = value;
  return f;
}

Value Function::CallRaw(v8::Local<v8::Value> receiver, int argc, v8::Local<v8::Value>* argv) const {
  ScriptEngine* engine = Engine();
  if (!engine) throw ScriptError("call of a script function whose engine is gone", "");
  v8::Isolate* isolate = engine->Isolate();
  return Value(*engine, engine->CallFunction(Get(isolate), receiver, argc, argv));
}

size_t Function::Hash() const {
  ScriptEngine* engine = Engine();
  // Without an engine there is no object to ask, so such handles share hash 0.
  if (!engine) return 0;
  ScriptEngine::Scope scope(*engine);
  return static_cast<size_t>(Get(scope.isolate())->GetIdentityHash());
}

}  // namespace js
