#include "scene/animation_curve_asset.h"

AnimationCurveAsset::AnimationCurveAsset()
    : curve(std::make_shared<runtime::KeyframeCurve>(runtime::KeyframeCurve::Linear(0, 0, 1, 1))) {}

std::shared_ptr<AnimationCurveAsset> AnimationCurveAsset::FromCurve(std::shared_ptr<runtime::KeyframeCurve> curve) {
  return std::make_shared<AnimationCurveAsset>(std::move(curve));
}

std::shared_ptr<runtime::KeyframeCurve> AnimationCurveAsset::ToCurve(const AnimationCurveAsset* asset) {
  return asset ? asset->curve : nullptr;
}
