#pragma once
// Forwards the component lifecycle, the per-frame step and string commands
// to script delegates. A module named in ModuleName fills the delegates when
// the component is created (its `bind` export is called with the component).
// Unset delegates are ignored; a script exception propagates out of the
// engine callback that made the call (the engine logs it and goes on).
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/contact_listeners.h"
#include "platform/js/function.h"

// A named object argument authored with the component.
struct JsArg {
  std::string name;
  engine::Ref<engine::Object> value;
};

class JsBehaviour : public engine::Component, public engine::ITriggerListener2D {
 public:
  JsBehaviour() : engine::Component(engine::StepMask::Frame) {}

  std::string ModuleName;
  js::Function jsAwake;
  js::Function jsStart;
  js::Function jsUpdate;
  js::Function jsOnDestroy;
  js::Function jsOnEnable;
  js::Function jsOnDisable;
  // Each takes the other 2D collider.
  js::Function jsOnTriggerEnter2D;
  js::Function jsOnTriggerStay2D;  // every physics step of the contact
  js::Function jsOnTriggerExit2D;
  js::Function jsExecuteCommand;    // (any) → nothing
  js::Function jsExecuteCommandEx;  // (any) → any
  // Absent (null) reads as empty.
  std::optional<std::vector<JsArg>> args = std::vector<JsArg>{};

  // Binds this component through the module ModuleName (nothing when empty).
  void InitJs();
  void ExecuteCommand(const js::Value& args);
  // The delegate's result, or an empty value when it is unset.
  js::Value ExecuteCommondEx(const js::Value& args);
  // The value of the first argument named name (ordinal comparison), or null.
  engine::Object* GetArgValue(const std::string& name) const;
  int GetArgCount() const;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
};
