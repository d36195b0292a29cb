/*
 * Looks up variables by a linear scan of the list and appends new ones.
 */
#include "script/ui_variables/variable_array.h"

VariableValue VariableArray::Get(const std::string& name) const {
  Variable* variable = GetVariable(name);
  return variable ? variable->GetValue() : VariableValue{};
}

Variable* VariableArray::GetVariable(const std::string& name) const {
  if (!variables) return nullptr;
  for (const auto& v : *variables) {
    // Null entries are skipped. The returned pointer is still owned by the list, so it must not
    // outlive its entry.
    if (v && v->Name() == name) return v.get();
  }
  return nullptr;
}

const VariableList& VariableArray::Variables() const {
  // Static, so the returned reference stays valid.
  static const VariableList kEmpty;
  return variables ? *variables : kEmpty;
}

void VariableArray::Add(const std::string& key, const VariableValue& value, VariableType kind) {
  if (!variables) variables = std::make_shared<VariableList>();
  auto variable = std::make_shared<Variable>();
  variable->SetVariableType(kind);
  variable->SetName(key);
  // Must follow SetVariableType, which decides the check made here; if it throws, nothing is
  // appended.
  variable->SetValue(value);
  variables->push_back(std::move(variable));
}
