#pragma once
// Reference arguments. A script passes a box, an object whose slot 0 holds the
// value (`[5]` serves); the host reads slot 0 before the call and writes the
// new value there after it.
#include <v8.h>

namespace js {

v8::Local<v8::Object> NewBox(v8::Local<v8::Context> context, v8::Local<v8::Value> initial);
bool IsBox(v8::Local<v8::Value> value);
// Slot 0 of a box; undefined when the value is not a box or reading throws.
v8::Local<v8::Value> ReadBox(v8::Local<v8::Context> context, v8::Local<v8::Value> box);
// Writes slot 0; false when the value is not a box or the write throws.
bool WriteBox(v8::Local<v8::Context> context, v8::Local<v8::Value> box, v8::Local<v8::Value> value);

}  // namespace js
