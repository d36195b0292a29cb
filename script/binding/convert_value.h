#pragma once
// Engine values (vectors, colours, quaternions, rectangles) cross as script
// objects of their own class with plain number fields (x, y, z ...). They are
// copies: changing a field in script changes that script object only.
#include <array>
#include <limits>

#include "platform/engine/math.h"
#include "script/binding/class_info.h"
#include "script/binding/host_state.h"

namespace binding {


template <class T>
concept EngineValueType = ValueTraits<T>::kIsValue;

namespace detail {
// Reads a number field; a field that is not a number reads as NaN.
inline float ReadNumberField(HostState& s, v8::Local<v8::Object> object, const char* name) {
  v8::Local<v8::Value> v;
  if (!object->Get(s.Context(), s.Key(name)).ToLocal(&v)) throw ScriptThrew{};
  return v->IsNumber() ? static_cast<float>(v.As<v8::Number>()->Value()) : std::numeric_limits<float>::quiet_NaN();
}
}  // namespace detail

template <EngineValueType T>
struct Converter<T> {
  static bool Fits(HostState& s, v8::Local<v8::Value> v) { return s.IsValueOf(ClassInfo::Of<T>(), v); }
  static T From(HostState& s, v8::Local<v8::Value> v) {
    T out{};
    auto object = v.As<v8::Object>();
    for (const auto& f : ValueTraits<T>::kFields) out.*(f.field) = detail::ReadNumberField(s, object, f.name);
    return out;
  }
  static v8::Local<v8::Value> To(HostState& s, const T& value) {
    auto object = s.Template(ClassInfo::Of<T>())->InstanceTemplate()->NewInstance(s.Context()).ToLocalChecked();
    Write(s, object, value);
    return object;
  }
  static void Write(HostState& s, v8::Local<v8::Object> object, const T& value) {
    auto context = s.Context();
    for (const auto& f : ValueTraits<T>::kFields) {
      if (object->Set(context, s.Key(f.name), v8::Number::New(s.Isolate(), value.*(f.field))).IsNothing()) {
        throw ScriptThrew{};
      }
    }
  }
};

}  // namespace binding
