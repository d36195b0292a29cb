#include "ui/anim/anim_components.h"

#include "platform/assets/typed_assets.h"
#include "platform/engine/component_registry.h"
#include "ui/anim/common_anim_button_click.h"
#include "ui/anim/common_anim_image_scale.h"
#include "ui/anim/common_anim_number_change.h"
#include "ui/anim/common_anim_panel_scale.h"
#include "ui/anim/common_anim_scale_tip_sync.h"
#include "ui/anim/common_anim_shake_tip.h"
#include "ui/anim/ui_item_common.h"
#include "ui/tween_util/auto_play_to_hide.h"
#include "ui/tween_util/drop_down_anim.h"
#include "ui/tween_util/effect_time.h"

namespace ui {
namespace {

using engine::ComponentRegistry;
using engine::FieldError;
using Json = nlohmann::json;

// An editor curve: written in place ({"keys": [...]}) or a curve asset
// ({"asset": address}); a copy either way.
std::shared_ptr<engine::AnimationCurve> ReadCurve(const Json& v) {
  if (v.is_null()) return nullptr;
  if (v.is_object() && v.contains("keys")) {
    engine::AnimationCurve curve;
    std::string error;
    if (!engine::AnimationCurve::Parse(v.dump(), &curve, &error)) throw FieldError("bad curve: " + error);
    return std::make_shared<engine::AnimationCurve>(std::move(curve));
  }
  auto asset = std::dynamic_pointer_cast<assets::CurveAsset>(engine::detail::ReferencedAsset(v));
  if (!asset) throw FieldError("expected a curve or a curve asset");
  return std::make_shared<engine::AnimationCurve>(asset->curve);
}

}  // namespace

// The authored fields; tweens, loaded class curves, clocks and script
// callbacks are run-time state, neither authored nor copied.
void RegisterAnimationComponents() {
  ComponentRegistry::Register<CommonAnim_ButtonClick>("CommonAnim_ButtonClick")
      .Field("ToScale", &CommonAnim_ButtonClick::ToScale)
      .Field("ScaleDelay", &CommonAnim_ButtonClick::ScaleDelay)
      .Field("TweenEase", &CommonAnim_ButtonClick::TweenEase);
  ComponentRegistry::Register<CommonAnim_ImageScale>("CommonAnim_ImageScale")
      .Field("SCALE_MAX", &CommonAnim_ImageScale::SCALE_MAX)
      .Field("SCALE_SPEED", &CommonAnim_ImageScale::SCALE_SPEED);
  ComponentRegistry::Register<CommonAnim_NumberChange>("CommonAnim_NumberChange")
      .Field("unitTime", &CommonAnim_NumberChange::unitTime)
      .Field("scaleCurveAsset",
             [](CommonAnim_NumberChange& c, const Json& v) {
               auto curve = ReadCurve(v);
               c.scaleCurveAsset = curve ? AnimationCurveAsset::FromCurve(curve) : nullptr;
             })
      .Copy([](const CommonAnim_NumberChange& from, CommonAnim_NumberChange& to, const engine::CloneMap&) {
        to.scaleCurveAsset = from.scaleCurveAsset;
      });
  ComponentRegistry::Register<CommonAnim_PanelScale>("CommonAnim_PanelScale")
      .Field("timeScale", &CommonAnim_PanelScale::timeScale);
  ComponentRegistry::Register<CommonAnim_ScaleTip_Sync>("CommonAnim_ScaleTip_Sync")
      .Field("timeScale", &CommonAnim_ScaleTip_Sync::timeScale);
  ComponentRegistry::Register<CommonAnim_ShakeTip>("CommonAnim_ShakeTip")
      .Field("timeScale", &CommonAnim_ShakeTip::timeScale);
  ComponentRegistry::Register<UIItemCommon>("UIItemCommon")
      .Field("timeScale", &UIItemCommon::timeScale)
      .Field("IsAnimationCurve", &UIItemCommon::IsAnimationCurve)
      .Field("animationCurve", [](UIItemCommon& c, const Json& v) { c.animationCurve = ReadCurve(v); })
      .Copy([](const UIItemCommon& from, UIItemCommon& to, const engine::CloneMap&) {
        to.animationCurve = from.animationCurve;
      });
  ComponentRegistry::Register<DropDownAnim>("DropDownAnim")
      .Field("fromScale", &DropDownAnim::fromScale)
      .Field("fromPos", &DropDownAnim::fromPos)
      .Field("endPos", &DropDownAnim::endPos)
      .Field("controlPos", &DropDownAnim::controlPos)
      .Field("speed", &DropDownAnim::speed);
  ComponentRegistry::Register<ItemDropBaes>("ItemDropBaes")
      .Field("from", &ItemDropBaes::from)
      .Field("to", &ItemDropBaes::to);
  ComponentRegistry::Register<AutoPlayToHide>("AutoPlayToHide")
      .Field("tweenAnim", &AutoPlayToHide::tweenAnim)
      .Field("animation", &AutoPlayToHide::animation)
      .Field("showTime", &AutoPlayToHide::showTime);
  ComponentRegistry::Register<EffectTime>("EffectTime")
      .Field("logicDuration", &EffectTime::logicDuration)
      .Field("duration", &EffectTime::duration);
}

}  // namespace ui
