/*
 * Turns a running time into a curve value and loads named curves for the UI animations. Callers
 * take the duration from the last key, tween over it and pass each step to CurveValue.
 */
#include "ui/anim/curve_drive.h"

#include <algorithm>

#include "boot/resource_mgr.h"
#include "platform/assets/typed_assets.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/transform.h"

namespace ui {

float CurveValue(const engine::AnimationCurve& curve, float time, float duration) {
  if (curve.Keys().empty()) return 0;
  // Written as a negated test so that a NaN duration also ends here instead of reaching the
  // division.
  if (!(duration > 0)) return curve.Keys().back().value;
  // Time 0.3 in a duration of 0.6 reads the curve at 0.5.
  return curve.Evaluate(std::clamp(time / duration, 0.0f, 1.0f));
}

float LastKeyTime(const engine::AnimationCurve& curve) { return curve.Keys().empty() ? 0 : curve.Keys().back().time; }

float FirstKeyValue(const engine::AnimationCurve& curve) {
  return curve.Keys().empty() ? 0 : curve.Keys().front().value;
}

void SetUniformScale(engine::Transform* t, float scale) {
  if (t) t->SetLocalScale({scale, scale, scale});
}

task::Task<std::shared_ptr<engine::AnimationCurve>> LoadClassCurve(std::string name) {
  assets::CurveAsset* asset = co_await AAHelper::ResourceMgr::LoadAniCurveAsync_Tessar(name);
  if (!asset) {
    engine::EngineLog::Error("curve asset \"" + name + "\" could not be loaded");
    co_return nullptr;
  }
  co_return std::make_shared<engine::AnimationCurve>(asset->curve);
}

}  // namespace ui
