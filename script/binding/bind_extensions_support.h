#pragma once
// Shared pieces of the extension libraries' bindings: component types named
// by scripts (component_type_param.h), boxes for object out parameters, and
// the tables themselves.
#include <string_view>

#include "platform/js/box.h"
#include "runtime/errors.h"
#include "runtime/extensions/component_type.h"
#include "script/binding/binding_table.h"
#include "script/binding/component_type_param.h"
#include "script/binding/params.h"

namespace binding {

namespace extlib {

// An out parameter holding a host object: the script passes a box ([null]).
struct ObjectBox {
  v8::Local<v8::Value> box;
};

BindingTable QuorvObjectExtendsTable();
BindingTable TransformExtensionOriginTable();
BindingTable QuorvObjectExtendsExTable();
BindingTable QuorvExtentionTable();

}  // namespace extlib

template <>
struct Converter<extlib::ObjectBox> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return js::IsBox(v); }
  static extlib::ObjectBox From(HostState&, v8::Local<v8::Value> v) { return {v}; }
};

namespace extlib {
// Writes a host value into slot 0 of an object box.
template <class T>
void WriteBox(HostState& s, const ObjectBox& out, const T& value) {
  if (!js::WriteBox(s.Context(), out.box, Converter<T>::To(s, value))) throw ScriptThrew{};
}
}  // namespace extlib

}  // namespace binding
