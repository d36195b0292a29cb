// UIVariables: Get, the two clean-up operations and the Variables property.
// Values cross by kind: objects as their wrappers, plain kinds as script
// values, nothing as null. The variable list reaches scripts as a handle
// without members.
#include <memory>
#include <variant>

#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"
#include "script/ui_variables/ui_variables.h"

namespace binding {

template <>
struct Converter<VariableValue> {
  static v8::Local<v8::Value> To(HostState& s, const VariableValue& value) {
    return std::visit(
        [&s](const auto& v) -> v8::Local<v8::Value> {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::monostate>) {
            return v8::Null(s.Isolate());
          } else {
            return Converter<V>::To(s, v);
          }
        },
        value);
  }
};

namespace types {

namespace {
// A new list handle over the component's very list (kept alive by the handle).
std::shared_ptr<VariableArray> Variables(UIVariables& u) {
  return std::make_shared<VariableArray>(static_cast<std::shared_ptr<VariableList>>(u.Variables()));
}
}  // namespace

BindingTable UIVariablesTable() {
  return Class<UIVariables>("UIVariables")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&UIVariables::Get>("Get")
      .Method<&UIVariables::RemoveAllUnValidNode>("RemoveAllUnValidNode")
      .Method<&UIVariables::RemoveAllNodes>("RemoveAllNodes")
      .Property<&Variables>("Variables")
      .Build();
}

}  // namespace types
}  // namespace binding
