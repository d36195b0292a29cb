/*
 * Converts between an asset and its curve by passing the shared pointer along, so a change to the
 * curve shows on both sides.
 */
#include "scene/animation_curve_asset.h"

AnimationCurveAsset::AnimationCurveAsset()
    : curve(std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1))) {}

std::shared_ptr<AnimationCurveAsset> AnimationCurveAsset::FromCurve(std::shared_ptr<engine::AnimationCurve> curve) {
  return std::make_shared<AnimationCurveAsset>(std::move(curve));
}

std::shared_ptr<engine::AnimationCurve> AnimationCurveAsset::ToCurve(const AnimationCurveAsset* asset) {
  return asset ? asset->curve : nullptr;
}
