#pragma once
// Errors crossing between script and host.
// A script exception reaching host code becomes a ScriptError that keeps the
// thrown value, so that when it travels back into script the very same value
// is thrown again. Host exceptions never unwind through script frames: every
// host entry point catches and turns them into script errors.
#include <stdexcept>
#include <string>
#include <string_view>

#include <v8.h>

#include "platform/js/value.h"

namespace js {

class ScriptError : public std::runtime_error {
 public:
  // message: the error's own text ("Error: boom"); stack: the script stack
  // trace when there is one (otherwise empty).
  ScriptError(std::string message, std::string stack, v8::Isolate* isolate = nullptr,
              v8::Local<v8::Value> value = {});

  const std::string& Stack() const { return stack_; }
  // The thrown value; empty when the error did not come from script or its
  // engine is gone.
  const Value& Thrown() const { return thrown_; }
  v8::Local<v8::Value> Thrown(v8::Isolate* isolate) const;

 private:
  std::string stack_;
  Value thrown_;
};

// Throws a script Error with this message into the running script; its stack
// is the script stack at the point of the host call.
void ThrowError(v8::Isolate* isolate, std::string_view message);

// Throws the script counterpart of a host exception: the original value for a
// ScriptError, otherwise an Error carrying what() as its message.
void ThrowHostException(v8::Isolate* isolate, const std::exception& e);

// Builds a ScriptError from an exception caught by try_catch (which must have
// caught one).
ScriptError MakeScriptError(v8::Isolate* isolate, v8::Local<v8::Context> context,
                            const v8::TryCatch& try_catch);
// Same, from an exception value alone (a rejected promise's reason).
ScriptError MakeScriptError(v8::Isolate* isolate, v8::Local<v8::Context> context,
                            v8::Local<v8::Value> exception);

// Runs body for a host function called from script; any C++ exception becomes
// a script error instead of unwinding through the script engine.
template <typename Body>
void GuardHostCall(v8::Isolate* isolate, Body&& body) noexcept {
  try {
    body();
  } catch (const std::exception& e) {
    ThrowHostException(isolate, e);
  } catch (...) {
    ThrowError(isolate, "unknown host exception");
  }
}

}  // namespace js
