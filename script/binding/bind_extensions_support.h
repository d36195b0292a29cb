#pragma once
// Shared pieces of the extension libraries' bindings: component types named
// by scripts, boxes for object out parameters, and the tables themselves.
//
// A component type crosses as its name ("Transform", "UIRect", "Camera" ...)
// or as the bound class's constructor (CS.Transform): either maps to the one
// extensions::ComponentType descriptor of that class. An unknown name raises
// runtime::ArgumentError naming it.
#include <string_view>

#include "platform/js/box.h"
#include "runtime/errors.h"
#include "runtime/extensions/component_type.h"
#include "script/binding/binding_table.h"
#include "script/binding/params.h"

namespace binding {

namespace extlib {

// The descriptor of a component class by its script name; null when unknown.
const extensions::ComponentType* ComponentTypeByName(std::string_view name);

// The descriptor a script argument names (a text or a class constructor).
const extensions::ComponentType& ComponentTypeOf(HostState& s, v8::Local<v8::Value> v);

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
struct Param<const extensions::ComponentType&, void> {
  using Slot = const extensions::ComponentType*;
  static constexpr bool kRest = false;
  static bool Fits(HostState&, const v8::FunctionCallbackInfo<v8::Value>& info, int i) {
    return info[i]->IsString() || info[i]->IsFunction();
  }
  static Slot Load(HostState& s, const v8::FunctionCallbackInfo<v8::Value>& info, int i) {
    return &extlib::ComponentTypeOf(s, info[i]);
  }
  static const extensions::ComponentType& Pass(Slot& slot) { return *slot; }
  static void Finish(HostState&, const v8::FunctionCallbackInfo<v8::Value>&, int, Slot&) {}
};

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
