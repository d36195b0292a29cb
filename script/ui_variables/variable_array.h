#pragma once
// The list of named variables of a UI template. The inner list may be absent
// (a template that never had one); Add creates it.
#include <memory>
#include <string>
#include <vector>

#include "script/ui_variables/variable.h"

using VariableList = std::vector<std::shared_ptr<Variable>>;

class VariableArray {
 public:
  VariableArray() = default;
  // A new array over that very list.
  explicit VariableArray(std::shared_ptr<VariableList> list) : variables(std::move(list)) {}
  // The inner list itself (null when absent).
  explicit operator std::shared_ptr<VariableList>() const { return variables; }

  // The value of the first variable with that name (ordinal); null when
  // there is no list or no such name.
  VariableValue Get(const std::string& name) const;
  template <class T>
  T Get(const std::string& name) const;
  Variable* GetVariable(const std::string& name) const;
  Variable& operator[](int index) const { return *variables->at(static_cast<size_t>(index)); }
  // A read-only view (empty when absent).
  const VariableList& Variables() const;

  void Add(const std::string& key, const VariableValue& value, VariableType kind);

  std::shared_ptr<VariableList> variables;
};

template <class T>
T VariableArray::Get(const std::string& name) const {
  Variable* variable = GetVariable(name);
  if (!variable) return T{};
  return variable->GetValueAs<T>();
}
