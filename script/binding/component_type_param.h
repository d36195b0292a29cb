#pragma once
// A component type named by a script: a text ("Transform", "JsNode") or a
// bound class's constructor (CS.Transform, CS.JsNode). Both are looked up
// in the one component registry (platform/engine/component_registry.h); an
// unknown name raises runtime::ArgumentError naming it.
#include <string_view>

#include "runtime/extensions/component_type.h"
#include "script/binding/params.h"
#include "script/binding/reach.h"

namespace binding {

// The component type registered under a name; null when unknown.
const extensions::ComponentType* ComponentTypeByName(std::string_view name);

// The component type a script argument names (a text or a class constructor).
const extensions::ComponentType& ComponentTypeOf(HostState& s, v8::Local<v8::Value> v);

// Named by text or class, never a handle of its own.
template <>
inline constexpr bool kNotAHandle<extensions::ComponentType> = true;

template <>
struct Param<const extensions::ComponentType&, void> {
  using Slot = const extensions::ComponentType*;
  static constexpr bool kRest = false;
  static bool Fits(HostState&, const CallArgs& info, int i) {
    return info[i]->IsString() || info[i]->IsFunction();
  }
  static Slot Load(HostState& s, const CallArgs& info, int i) {
    return &ComponentTypeOf(s, info[i]);
  }
  static const extensions::ComponentType& Pass(Slot& slot) { return *slot; }
  static void Finish(HostState&, const CallArgs&, int, Slot&) {}
};

// A bound class's constructor naming a component class (CS.Text): the
// platform's by-class forms (AddComponent, GetComponent) take it, beside a name.
struct ComponentClassArg {
  const extensions::ComponentType* type;
};
template <>
struct Converter<ComponentClassArg> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return v->IsFunction(); }
  static ComponentClassArg From(HostState& s, v8::Local<v8::Value> v) { return {&ComponentTypeOf(s, v)}; }
};

}  // namespace binding
