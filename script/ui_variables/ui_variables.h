#pragma once
// The named, typed values of a UI template, read by the scripts by name.
#include <string>

#include "platform/engine/component.h"
#include "script/ui_variables/variable_array.h"

class UIVariables : public engine::Component {
 public:
  UIVariables() : engine::Component(engine::StepMask::None) {}

  VariableArray& Variables() { return _variableArray; }
  const VariableArray& Variables() const { return _variableArray; }

  VariableValue Get(const std::string& key) const { return _variableArray.Get(key); }
  // Keeps only the variables that are named and hold a live scene object.
  // Every entry is judged before any is removed, so a failing entry leaves
  // the list as it was.
  void RemoveAllUnValidNode();
  void RemoveAllNodes();

  virtual void initLuaTable() { isInit = true; }
  void destroyLuaTable() { isInit = false; }
  bool IsInit() const { return isInit; }

 protected:
  void OnDestroy() override { isInit = false; }

 private:
  VariableArray _variableArray;
  bool isInit = false;
};
