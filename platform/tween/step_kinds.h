#pragma once
// The values of the kinds the pass writes itself (StepKind), kept inline in
// their stepping record, and their writers. The pass calls these directly
// (no call through the tween object or a function pointer), so they are
// here, where both the tween kinds (tweens.cpp) and the pass (tween.cpp) see
// them.
#include <cmath>
#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_step.h"

namespace tween {

inline float Snapped(const TweenStep& s, float v) { return s.snapping ? std::round(v) : v; }

// StepKind::Float: from a start to an end, through the caller's setter.
struct FloatValues {
  std::function<void(float)> set;
  float from;
  float to;
};

inline void WriteFloat(TweenStep& s, float f) {
  FloatValues& v = s.Inline<FloatValues>();
  if (v.set) v.set(Snapped(s, v.from + (v.to - v.from) * f));
}

// StepKind::Transform: a vector property of a transform, read and written directly.
enum class TransformProperty : uint8_t { Position, LocalPosition, LocalScale };

struct TransformValues {
  engine::Ref<engine::Transform> transform;
  engine::Vector3 from;
  engine::Vector3 to;
  TransformProperty property;
};

inline void WriteTransform(TweenStep& s, float f) {
  TransformValues& v = s.Inline<TransformValues>();
  engine::Transform* t = v.transform.Get();
  if (!t) return;
  const engine::Vector3 p(Snapped(s, v.from.x + (v.to.x - v.from.x) * f), Snapped(s, v.from.y + (v.to.y - v.from.y) * f),
                          Snapped(s, v.from.z + (v.to.z - v.from.z) * f));
  switch (v.property) {
    case TransformProperty::LocalPosition: t->SetLocalPosition(p); break;
    case TransformProperty::Position: t->SetPosition(p); break;
    case TransformProperty::LocalScale: t->SetLocalScale(p); break;
  }
}

}  // namespace tween
