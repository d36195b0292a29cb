#pragma once
// The guide's simulated mouse (Mgrs.VirtualMouse): a component singleton
// whose initialisation adds an InputSimulator to its object; SendClickEvent
// forwards to its ClickAt.
#include "platform/engine/object.h"
#include "runtime/singletons/mono_singleton.h"
#include "ui/guide/input_simulator.h"

class MouseSimulator : public Utils::MonoSingleton<MouseSimulator> {
 public:
  static constexpr const char* TypeFullName() { return "MouseSimulator"; }

  MouseSimulator() : Utils::MonoSingleton<MouseSimulator>(engine::StepMask::None) {}

  void SendClickEvent(float x, float y, const DelegateClickCheck& validCheckFunc,
                      const DelegatePenetrateCheck& penetrateCheckFunc);
  InputSimulator* Simulator() const { return _InputSimulator.Get(); }

 protected:
  void OnInit() override;

 private:
  engine::Ref<InputSimulator> _InputSimulator;
};
