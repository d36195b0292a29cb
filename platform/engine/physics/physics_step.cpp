#include "platform/engine/physics/physics_step.h"

#include <cmath>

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
  double accumulator = 0;
  long steps = 0;
};

StepState& State() {
  static auto* s = new StepState();
  return *s;
}

void RunFrame() {
  auto& s = State();
  const double delta = static_cast<double>(FrameTime::UnscaledDeltaTime()) * FrameTime::TimeScale();
  if (delta > 0 && std::isfinite(delta)) s.accumulator += delta;
  constexpr double kEpsilon = 1e-9;
  int count = 0;
  while (s.accumulator + kEpsilon >= FrameTime::kFixedStep) {
    if (count == FrameTime::kMaxFixedStepsPerFrame) {
      s.accumulator = std::fmod(s.accumulator, FrameTime::kFixedStep);
      break;
    }
    s.accumulator -= FrameTime::kFixedStep;
    ++count;
    ++s.steps;
    StepBodies2D(static_cast<float>(FrameTime::kFixedStep));
    StepContacts2D();
    StepTriggers3D();
  }
  if (s.accumulator < 0) s.accumulator = 0;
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
  FrameDriver::AddPreFrameHook(RunFrame);
}

long PhysicsStepCount() { return State().steps; }

}  // namespace engine::detail
