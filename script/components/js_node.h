#pragma once
// A light forwarder: enable, disable, destroy and commands to script
// delegates, plus editor-authored inputs (Property) for the scripts.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/js/function.h"
#include "script/components/ui_property_item.h"

class JsNode : public engine::Component {
 public:
  JsNode() : engine::Component(engine::StepMask::None) {}

  // Shared with the scripts: an item a script changes is the node's own.
  std::vector<std::shared_ptr<UiPropertyItem>> Property;
  std::string FileName;
  js::Function jsOnDestroy;
  js::Function jsOnEnable;
  js::Function jsOnDisable;
  js::Function jsExecuteCommand;

  void ExecuteCommand(const js::Value& args);
  // The destroy step (the engine runs it; scripts may too): jsOnDestroy,
  // then every delegate is cleared. A throwing jsOnDestroy leaves them set.
  void OnDestroy() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
