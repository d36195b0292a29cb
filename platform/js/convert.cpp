/*
 * Converts text and held values between the host and V8; an empty script value becomes empty text
 * or undefined, depending on the direction.
 */
#include "platform/js/convert.h"

#include "platform/js/value.h"

namespace js {

v8::Local<v8::String> ToV8String(v8::Isolate* isolate, std::string_view text) {
  // The explicit length means the view needs no terminating zero. ToLocalChecked ends the process
  // if V8 cannot create the string.
  return v8::String::NewFromUtf8(isolate, text.data(), v8::NewStringType::kNormal,
                                 static_cast<int>(text.size()))
      .ToLocalChecked();
}

std::string ToUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  if (value.IsEmpty()) return {};
  v8::String::Utf8Value utf8(isolate, value);
  // The pointer is null when the conversion to a string fails, for example because toString
  // throws.
  return *utf8 ? std::string(*utf8, utf8.length()) : std::string();
}

v8::Local<v8::Value> ToV8(v8::Isolate* isolate, const Value& v) {
  auto local = v.Get(isolate);
  return local.IsEmpty() ? v8::Local<v8::Value>(v8::Undefined(isolate)) : local;
}

}  // namespace js
