/*
 * Turns a script's text or class constructor into a component type. Either way the answer comes
 * from the component registry, and ComponentTypeOf throws where ComponentTypeByName gives null.
 */
#include "script/binding/component_type_param.h"

#include "platform/engine/component_registry.h"
#include "platform/js/convert.h"
#include "runtime/errors.h"
#include "script/binding/class_info.h"

namespace binding {

const extensions::ComponentType* ComponentTypeByName(std::string_view name) {
  const engine::ComponentClass* cls = engine::ComponentRegistry::Find(name);
  return cls ? &extensions::ComponentType::For(*cls) : nullptr;
}

const extensions::ComponentType& ComponentTypeOf(HostState& s, v8::Local<v8::Value> v) {
  std::string name;
  if (v->IsFunction()) {
    // A class constructor: its bound class's C++ type, else its short name.
    name = js::ToUtf8(s.Isolate(), v.As<v8::Function>()->GetName());
    if (const ClassInfo* bound = ClassInfo::ByName(name)) {
      // Looking up by C++ type finds the component even when its registered name differs from its
      // script name. A constructor that fails here is still tried by name below.
      if (const engine::ComponentClass* cls = engine::ComponentRegistry::Find(bound->Type())) {
        return extensions::ComponentType::For(*cls);
      }
    }
  } else {
    name = js::ToUtf8(s.Isolate(), v);
  }
  if (const extensions::ComponentType* type = ComponentTypeByName(name)) return *type;
  throw runtime::ArgumentError("no component type is named \"" + name + "\"");
}

}  // namespace binding
