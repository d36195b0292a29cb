/*
 * Converts between plain script objects and ordered lists of text pairs, and raises the binding
 * layer's errors for bad arguments, receivers and constructions. Fits must accept a value before
 * From reads it, since From casts to an object unchecked. An empty V8 result means script code
 * threw, and ScriptThrew carries that out through the C++ frames.
 */
#include "script/binding/convert.h"

#include "platform/engine/object.h"
#include "script/binding/adapter.h"
#include "script/binding/params.h"

namespace binding {

using Dictionary = std::vector<std::pair<std::string, std::string>>;

bool Converter<Dictionary>::Fits(HostState& s, v8::Local<v8::Value> v) {
  // Arrays, functions and host wrappers are objects to V8 as well, so they are ruled out before
  // any property is read. An empty object passes and gives an empty dictionary.
  if (!v->IsObject() || v->IsArray() || v->IsFunction() || HostState::HolderOf(v)) return false;
  auto object = v.As<v8::Object>();
  auto context = s.Context();
  v8::Local<v8::Array> keys;
  if (!object->GetOwnPropertyNames(context).ToLocal(&keys)) throw ScriptThrew{};
  for (uint32_t i = 0; i < keys->Length(); ++i) {
    auto key = detail::Checked(keys->Get(context, i));
    if (!detail::Checked(object->Get(context, key))->IsString()) return false;
  }
  return true;
}

Dictionary Converter<Dictionary>::From(HostState& s, v8::Local<v8::Value> v) {
  auto object = v.As<v8::Object>();
  auto context = s.Context();
  v8::Local<v8::Array> keys;
  if (!object->GetOwnPropertyNames(context).ToLocal(&keys)) throw ScriptThrew{};
  Dictionary out;
  for (uint32_t i = 0; i < keys->Length(); ++i) {
    auto key = detail::Checked(keys->Get(context, i));
    out.emplace_back(js::ToUtf8(s.Isolate(), key), js::ToUtf8(s.Isolate(), detail::Checked(object->Get(context, key))));
  }
  return out;
}

v8::Local<v8::Value> Converter<Dictionary>::To(HostState& s, const Dictionary& values) {
  auto object = v8::Object::New(s.Isolate());
  auto context = s.Context();
  for (const auto& [key, value] : values) {
    // A repeated key keeps its last value: the pairs a=1, a=2 give one property a holding 2.
    if (object->Set(context, js::ToV8String(s.Isolate(), key), js::ToV8String(s.Isolate(), value)).IsNothing()) {
      throw ScriptThrew{};
    }
  }
  return object;
}

namespace detail {

void ThrowMissingArgument(bool destroyed) {
  // A handle whose engine object is gone gets the engine's own error, distinct from the one for a
  // null argument.
  if (destroyed) engine::detail::ThrowDestroyed();
  throw runtime::NullReferenceError("a host object argument is null");
}

void ThrowIllegalReceiver() { throw std::invalid_argument("Illegal invocation: not an object of this host type"); }

void RefuseConstruction(const std::string& type) {
  throw std::logic_error(type + " cannot be constructed by scripts");
}

}  // namespace detail

}  // namespace binding
