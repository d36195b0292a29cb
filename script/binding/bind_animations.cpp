// The UI animation components and the tween and animation utilities.
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "ui/anim/common_anim_button_click.h"
#include "ui/anim/common_anim_image_scale.h"
#include "ui/anim/common_anim_number_change.h"
#include "ui/anim/common_anim_panel_scale.h"
#include "ui/anim/common_anim_scale_tip_sync.h"
#include "ui/anim/common_anim_shake_tip.h"
#include "ui/anim/ui_item_common.h"
#include "ui/tween_util/animation_ex.h"
#include "ui/tween_util/effect_time.h"
#include "ui/tween_util/tween_util.h"

namespace binding::widgets {

// Describes the class as a chain of entries. The quoted strings are the names scripts use, so they
// must stay the same even if a C++ member is renamed. A field entry works on the member itself,
// with no check or notification around a write.
BindingTable ButtonClickTable() {
  using C = CommonAnim_ButtonClick;
  return Class<C>("CommonAnim_ButtonClick")
      .Base<engine::Component>()
      .NoCtor()
      .Field<&C::ToScale>("ToScale")
      .Field<&C::ScaleDelay>("ScaleDelay")
      .Field<&C::TweenEase>("TweenEase")
      .Build();
}

// Adds no members of its own to the Component base.
BindingTable ImageScaleTable() {
  return Class<CommonAnim_ImageScale>("CommonAnim_ImageScale").Base<engine::Component>().NoCtor().Build();
}

// The methods are instance entries: the script object is the receiver, and the script passes just
// the method's own parameters.
BindingTable NumberChangeTable() {
  using C = CommonAnim_NumberChange;
  return Class<C>("CommonAnim_NumberChange")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&C::SetNumber_RollAnim>("SetNumber_RollAnim")
      .Method<&C::SetNumber_ScaleAnim>("SetNumber_ScaleAnim")
      .Field<&C::unitTime>("unitTime")
      .Field<&C::scaleCurveAsset>("scaleCurveAsset")
      .Build();
}

BindingTable PanelScaleTable() {
  using C = CommonAnim_PanelScale;
  return Class<C>("CommonAnim_PanelScale")
      .Base<engine::Component>()
      .NoCtor()
      .Field<&C::timeScale>("timeScale")
      .Field<&C::curveTime>("curveTime")
      .Field<&C::curve>("curve")
      .Field<&C::onPanelShowAnimEnd>("onPanelShowAnimEnd")
      .Build();
}

// The pulse and the shake: one instance field and the six class fields.
template <class C, auto kValue>
BindingTable SharedClockTable(const char* name, const char* valueName) {
  // The chain's type depends on C, so its member templates need the template keyword, or the
  // compiler would read < as less-than. The pointer's type tells the field thunks whether a field
  // belongs to an instance or to the class.
  return Class<C>(name)
      .template Base<engine::Component>()
      .NoCtor()
      .template Field<&C::timeScale>("timeScale")
      .template Field<&C::synTimeCount>("synTimeCount")
      .template Field<&C::curveTime>("curveTime")
      .template Field<&C::cdTime>("cdTime")
      .template Field<&C::curve>("curve")
      .template Field<&C::bUpdateTime>("bUpdateTime")
      .template Field<kValue>(valueName)
      .Build();
}

// The member pointer and its script name are passed separately, so the two must be kept in step by
// hand.
BindingTable ScaleTipSyncTable() {
  return SharedClockTable<CommonAnim_ScaleTip_Sync, &CommonAnim_ScaleTip_Sync::scale>("CommonAnim_ScaleTip_Sync",
                                                                                      "scale");
}

BindingTable ShakeTipTable() {
  return SharedClockTable<CommonAnim_ShakeTip, &CommonAnim_ShakeTip::angle>("CommonAnim_ShakeTip", "angle");
}

// These bare member pointers compile only while each method name has a single overload; a second
// one would need a cast.
BindingTable UIItemCommonTable() {
  return Class<UIItemCommon>("UIItemCommon")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&UIItemCommon::StartScaleAnimation>("StartScaleAnimation")
      .Method<&UIItemCommon::ChangeAnimationCurve>("ChangeAnimationCurve")
      .Method<&UIItemCommon::ChangeAnimationSpeed>("ChangeAnimationSpeed")
      .Field<&UIItemCommon::onAnimationComplete>("onAnimationComplete")
      .Build();
}

// Has no base and lists static entries alone, so every argument comes from the script and no
// receiver is looked up.
BindingTable TweenUtilTable() {
  return Class<TweenUtil>("TweenUtil")
      .NoCtor()
      .Static<&TweenUtil::FlyTo>("FlyTo")
      .Static<&TweenUtil::DropDown>("DropDown")
      .Static<&TweenUtil::MoveBezier>("MoveBezier")
      .Static<&TweenUtil::BezierMath2>("BezierMath2")
      .Static<&TweenUtil::BezierToPath>("BezierToPath")
      .Build();
}

// Both durations are plain fields, so writing one leaves the other unchanged.
BindingTable EffectTimeTable() {
  return Class<EffectTime>("EffectTime")
      .Base<engine::Component>()
      .NoCtor()
      .Field<&EffectTime::logicDuration>("logicDuration")
      .Field<&EffectTime::duration>("duration")
      .Build();
}

// In the overloads spelled out below the animation comes first; under Static it stays an ordinary
// script argument and does not become the receiver.
BindingTable AnimationExTable() {
  using A = AnimationEx;
  using Anim = engine::LegacyAnimation;
  // Each cast picks one overload, since the bare name would be ambiguous as a template argument.
  // Entries sharing a name differ in argument count: GetAnimLength takes one or two,
  // SetNormalizedTime two or three.
  return Class<A>("AnimationEx")
      .NoCtor()
      .Static<&A::Play>("Play")
      .Static<static_cast<float (*)(Anim*)>(&A::GetAnimLength)>("GetAnimLength")
      .Static<static_cast<float (*)(Anim*, const std::string&)>(&A::GetAnimLength)>("GetAnimLength")
      .Static<&A::GetCurrentState>("GetCurrentState")
      .Static<static_cast<void (*)(Anim*, const std::string&, float)>(&A::SetNormalizedTime)>("SetNormalizedTime")
      .Static<static_cast<void (*)(Anim*, float)>(&A::SetNormalizedTime)>("SetNormalizedTime")
      .Static<&A::SetCurAniSpeed>("SetCurAniSpeed")
      .Static<&A::SetWrapMode>("SetWrapMode")
      .Build();
}

}  // namespace binding::widgets
