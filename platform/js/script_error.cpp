/*
 * Carries exceptions across the boundary between script and host in both directions. Towards the
 * host, MakeScriptError turns a caught exception into a ScriptError with its text, its stack and
 * the thrown value held in an engine handle. Towards script, ThrowHostException throws that value
 * again if Thrown can still produce it for the isolate, and otherwise ThrowError makes a new Error
 * from the message.
 */
#include "platform/js/script_error.h"

#include "platform/js/convert.h"
#include "platform/js/script_engine.h"

namespace js {

ScriptError::ScriptError(std::string message, std::string stack, v8::Isolate* isolate,
                         v8::Local<v8::Value> value)
    : std::runtime_error(std::move(message)), stack_(std::move(stack)) {
  // Held through the engine's handles, so a stored error never outlives V8.
  if (ScriptEngine* engine = isolate && !value.IsEmpty() ? ScriptEngine::From(isolate) : nullptr) {
    thrown_ = Value(*engine, value);
  }
}

v8::Local<v8::Value> ScriptError::Thrown(v8::Isolate* isolate) const {
  // A handle belongs to one isolate, so an error from another engine gives an empty local here and
  // ThrowHostException falls back to the message.
  if (thrown_.IsEmpty() || thrown_.Engine()->Isolate() != isolate) return {};
  return thrown_.Get(isolate);
}

void ThrowError(v8::Isolate* isolate, std::string_view message) {
  isolate->ThrowException(v8::Exception::Error(ToV8String(isolate, message)));
}

void ThrowHostException(v8::Isolate* isolate, const std::exception& e) {
  if (auto* script = dynamic_cast<const ScriptError*>(&e)) {
    auto thrown = script->Thrown(isolate);
    if (!thrown.IsEmpty()) {
      isolate->ThrowException(thrown);
      return;
    }
  }
  ThrowError(isolate, e.what());
}

ScriptError MakeScriptError(v8::Isolate* isolate, v8::Local<v8::Context> context,
                            v8::Local<v8::Value> exception) {
  std::string message = exception.IsEmpty() ? "script error" : ToUtf8(isolate, exception);
  std::string stack;
  if (!exception.IsEmpty() && exception->IsObject()) {
    v8::Local<v8::Value> s;
    if (exception.As<v8::Object>()->Get(context, ToV8String(isolate, "stack")).ToLocal(&s) && s->IsString()) {
      stack = ToUtf8(isolate, s);
    }
  }
  return ScriptError(std::move(message), std::move(stack), isolate, exception);
}

ScriptError MakeScriptError(v8::Isolate* isolate, v8::Local<v8::Context> context,
                            const v8::TryCatch& try_catch) {
  // Checked first: a terminated script yields only this fixed text, with no stack and no value to
  // throw again.
  if (try_catch.HasTerminated()) return ScriptError("script execution terminated", "");
  auto error = MakeScriptError(isolate, context, try_catch.Exception());
  // Syntax errors carry no stack frames: name the place from the message instead.
  auto message = try_catch.Message();
  if (error.Stack().find("\n    at ") != std::string::npos || message.IsEmpty()) return error;
  std::string where = ToUtf8(isolate, message->GetScriptResourceName());
  int line = message->GetLineNumber(context).FromMaybe(0);
  std::string text = std::string(error.what()) + " (" + where + ":" + std::to_string(line) + ")";
  return ScriptError(text, error.Stack(), isolate, try_catch.Exception());
}

}  // namespace js
