#pragma once
// Basic conversions between host values and script values. Texts are UTF-8 on
// the host side; 64-bit integers cross as script Numbers (exact up to 2^53).
#include <cstdint>
#include <string>
#include <string_view>

#include <v8.h>

namespace js {

class Value;

v8::Local<v8::String> ToV8String(v8::Isolate* isolate, std::string_view text);
// ToString of any value as UTF-8; lone surrogates become U+FFFD.
std::string ToUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value);

inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, v8::Local<v8::Value> v) { return v; }
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, bool v) { return v8::Boolean::New(isolate, v); }
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, int32_t v) { return v8::Integer::New(isolate, v); }
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, uint32_t v) {
  return v8::Integer::NewFromUnsigned(isolate, v);
}
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, int64_t v) {
  return v8::Number::New(isolate, static_cast<double>(v));
}
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, uint64_t v) {
  return v8::Number::New(isolate, static_cast<double>(v));
}
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, float v) { return v8::Number::New(isolate, v); }
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, double v) { return v8::Number::New(isolate, v); }
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, std::string_view v) { return ToV8String(isolate, v); }
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, const std::string& v) { return ToV8String(isolate, v); }
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, const char* v) {
  return v ? v8::Local<v8::Value>(ToV8String(isolate, v)) : v8::Local<v8::Value>(v8::Null(isolate));
}
inline v8::Local<v8::Value> ToV8(v8::Isolate* isolate, std::nullptr_t) { return v8::Null(isolate); }
v8::Local<v8::Value> ToV8(v8::Isolate* isolate, const Value& v);

}  // namespace js
