#pragma once
// How the UI animations drive a curve: a float runs from 0 to the curve's
// duration over that duration, and the value written is the curve at
// (running time / duration) clamped to [0, 1]. A duration of 0 (or less)
// gives the value of the curve's last key, not the 0/0 of the division; a
// curve without keys gives 0.
#include <memory>
#include <string>

#include "platform/engine/animation_curve.h"
#include "platform/engine/math.h"
#include "platform/task/task.h"

namespace engine {
class Transform;
}

namespace ui {

float CurveValue(const engine::AnimationCurve& curve, float time, float duration);
// The time of the last key; 0 without keys.
float LastKeyTime(const engine::AnimationCurve& curve);
// The value of the first key; 0 without keys.
float FirstKeyValue(const engine::AnimationCurve& curve);
void SetUniformScale(engine::Transform* t, float scale);

// A curve asset loaded by name through the script-facing loader: the curve
// (a copy), or null with an engine error naming the asset.
// By value: the name must outlive the load this coroutine waits for.
task::Task<std::shared_ptr<engine::AnimationCurve>> LoadClassCurve(std::string name);

}  // namespace ui
