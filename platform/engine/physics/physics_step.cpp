#include "platform/engine/physics/physics_step.h"

#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/physics/collider_mouse.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/physics2d.h"

namespace engine::detail {
namespace {

struct StepState {
  bool installed = false;
  long steps = 0;
};

StepState& State() {
  static auto* s = new StepState();
  return *s;
}

// One fixed step of the physics world, after the components' fixed steps.
void RunFixedStep() {
  auto& s = State();
  ++s.steps;
  StepBodies2D(static_cast<float>(FrameTime::kFixedStep));
  StepContacts2D();
  StepTriggers3D();
}

const bool kResetRegistered = [] {
  AddResetStep([] {
    State() = StepState{};
    ClearContacts2D();
    ClearContacts3D();
    ResetColliderMouse();
  });
  return true;
}();

}  // namespace

void EnsurePhysicsStep() {
  auto& s = State();
  if (s.installed) return;
  s.installed = true;
  // The input latch first, so the mouse dispatch sees this frame's edges.
  Input::EnsureInstalled();
  FrameDriver::AddPreFrameHook(DispatchColliderMouse);
  FrameDriver::AddFixedStepHook(RunFixedStep);
}

long PhysicsStepCount() { return State().steps; }

}  // namespace engine::detail
