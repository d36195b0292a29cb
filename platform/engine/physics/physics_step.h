#pragma once
// The physics step. It runs from a pre-frame hook of the frame driver, so a
// frame's physics (body velocities, then 2D contacts, then 3D triggers) is
// done before that frame's fixed steps and sees what the previous frame
// moved. It runs once per whole fixed step (FrameTime::kFixedStep) of scaled
// time, with the frame driver's accumulator rule: at most
// FrameTime::kMaxFixedStepsPerFrame per frame, none at time scale 0.
//
// The same hook owner dispatches mouse presses on colliders (collider_mouse.h).
//
// The hook is installed when the first collider takes part (and again after
// an engine reset).
namespace engine::detail {

void EnsurePhysicsStep();
// Steps run so far (for tests).
long PhysicsStepCount();

}  // namespace engine::detail
