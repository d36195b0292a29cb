#pragma once
// A data asset holding one animation curve, loaded by name for the UI
// animations. A new asset holds the straight line from (0, 0) to (1, 1).
// The curve is shared: converting an asset to a curve and back keeps the
// very same curve object.
#include <memory>

#include "platform/engine/animation_curve.h"

class AnimationCurveAsset {
 public:
  AnimationCurveAsset();
  explicit AnimationCurveAsset(std::shared_ptr<engine::AnimationCurve> held) : curve(std::move(held)) {}

  // Conversion from a curve: a new asset holding that same curve.
  static std::shared_ptr<AnimationCurveAsset> FromCurve(std::shared_ptr<engine::AnimationCurve> curve);
  // Conversion to a curve: the asset's own; null for a missing asset.
  static std::shared_ptr<engine::AnimationCurve> ToCurve(const AnimationCurveAsset* asset);

  std::shared_ptr<engine::AnimationCurve> curve;
};
