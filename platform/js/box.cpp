/*
 * Creates, reads and writes the boxes through which scripts pass arguments by reference. The value
 * sits at index 0 of an object.
 */
#include "platform/js/box.h"

namespace js {

v8::Local<v8::Object> NewBox(v8::Local<v8::Context> context, v8::Local<v8::Value> initial) {
  v8::Isolate* isolate = context->GetIsolate();
  // An empty handle cannot be stored in an array, so a missing initial value becomes undefined.
  v8::Local<v8::Value> slot = initial.IsEmpty() ? v8::Local<v8::Value>(v8::Undefined(isolate)) : initial;
  return v8::Array::New(isolate, &slot, 1);
}

// Accepts objects of all kinds, not just arrays made by NewBox.
bool IsBox(v8::Local<v8::Value> value) { return !value.IsEmpty() && value->IsObject(); }

v8::Local<v8::Value> ReadBox(v8::Local<v8::Context> context, v8::Local<v8::Value> box) {
  v8::Isolate* isolate = context->GetIsolate();
  if (!IsBox(box)) return v8::Undefined(isolate);
  v8::Local<v8::Value> result;
  if (!box.As<v8::Object>()->Get(context, 0).ToLocal(&result)) return v8::Undefined(isolate);
  return result;
}

bool WriteBox(v8::Local<v8::Context> context, v8::Local<v8::Value> box, v8::Local<v8::Value> value) {
  if (!IsBox(box)) return false;
  // A write that throws and one that reports failure both end up as false.
  return box.As<v8::Object>()->Set(context, 0, value).FromMaybe(false);
}

}  // namespace js
