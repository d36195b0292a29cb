// The small widgets: the follower of a world object, the rolling number,
// named states, the localised image, the input field kinds and the video
// controller.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "ui/widgets/image_ex.h"
#include "ui/widgets/input_field_listener.h"
#include "ui/widgets/number_text_component.h"
#include "ui/widgets/state_control_active.h"
#include "ui/widgets/ui_follow_3d.h"
#include "ui/widgets/video_player_controller.h"

namespace binding {

// A state entry crosses as a plain script object, a copy:
// { state, prefabName, parent, isDestroyOnStateOff, isOn, obj, loadId }.
template <>
inline constexpr bool kNotAHandle<StateActiveInfo> = true;
// Only the shared pointer form is specialised, so a signature or field has to use
// std::shared_ptr<StateActiveInfo> to cross this way. From makes a new host entry each time; no
// link back to the script object is kept.
template <>
struct Converter<std::shared_ptr<StateActiveInfo>> {
  // The state name alone decides the match, so { state: "open" } is enough. The other keys are not
  // looked at here, and From gives them a fallback instead of refusing the call. A host object's
  // wrapper is refused even if it has a state member.
  static bool Fits(HostState& s, v8::Local<v8::Value> v) {
    if (!widgets::IsPlainObject(v)) return false;
    auto o = v.As<v8::Object>();
    return Converter<std::string>::Fits(s, widgets::ReadKey(s, o, "state"));
  }
  static std::shared_ptr<StateActiveInfo> From(HostState& s, v8::Local<v8::Value> v) {
    auto o = v.As<v8::Object>();
    auto e = std::make_shared<StateActiveInfo>();
    e->state = Converter<std::string>::From(s, widgets::ReadKey(s, o, "state"));
    // An absent, null or non-text value becomes the empty string, so a wrongly typed prefabName
    // does not stop the entry from crossing.
    auto text = [&](const char* key) {
      auto x = widgets::ReadKey(s, o, key);
      return Converter<std::string>::Fits(s, x) && !x->IsNullOrUndefined() ? Converter<std::string>::From(s, x)
                                                                           : std::string();
    };
    // Script truthiness applies, not a check for a boolean: a missing key, 0 and "" give false,
    // while 1 and even the text "false" give true.
    auto flag = [&](const char* key) { return widgets::ReadKey(s, o, key)->BooleanValue(s.Isolate()); };
    e->prefabName = text("prefabName");
    e->isDestroyOnStateOff = flag("isDestroyOnStateOff");
    e->isOn = flag("isOn");
    auto parent = widgets::ReadKey(s, o, "parent");
    // A parent of the wrong kind is skipped rather than refused, and e->parent keeps its initial
    // value.
    if (Converter<engine::Transform*>::Fits(s, parent)) e->parent = Converter<engine::Transform*>::From(s, parent);
    // An entry read back and written again keeps its object and request id.
    auto obj = widgets::ReadKey(s, o, "obj");
    if (Converter<engine::SceneObject*>::Fits(s, obj)) e->obj = Converter<engine::SceneObject*>::From(s, obj);
    auto id = widgets::ReadKey(s, o, "loadId");
    // IsNumber comes first so that a missing or null loadId leaves the field's initial value
    // alone. A number that the int converter refuses is skipped the same way.
    if (id->IsNumber() && Converter<int>::Fits(s, id)) e->loadId = Converter<int>::From(s, id);
    return e;
  }
  // A script that changes the object returned here changes only its copy; the host entry stays as
  // it was until the script hands the object back. The keys must match those that From reads, or a
  // value is lost on the round trip.
  static v8::Local<v8::Value> To(HostState& s, const std::shared_ptr<StateActiveInfo>& e) {
    if (!e) return v8::Null(s.Isolate());
    auto o = v8::Object::New(s.Isolate());
    widgets::WriteKey(s, o, "state", Converter<std::string>::To(s, e->state));
    widgets::WriteKey(s, o, "prefabName", Converter<std::string>::To(s, e->prefabName));
    widgets::WriteKey(s, o, "parent", Converter<engine::Transform*>::To(s, e->parent.Get()));
    widgets::WriteKey(s, o, "isDestroyOnStateOff", Converter<bool>::To(s, e->isDestroyOnStateOff));
    widgets::WriteKey(s, o, "isOn", Converter<bool>::To(s, e->isOn));
    widgets::WriteKey(s, o, "obj", Converter<engine::SceneObject*>::To(s, e->obj.Get()));
    widgets::WriteKey(s, o, "loadId", Converter<int>::To(s, e->loadId));
    return o;
  }
};

namespace widgets {

namespace {
using Nt = NumberTextComponent;
// These free functions stand between the table and the component: the animation type crosses as an
// int instead of its enum, and text goes through GetText and SetText.
std::string NtText(Nt& n) { return n.GetText(); }
void SetNtText(Nt& n, std::string v) { n.SetText(v); }
int NtType(Nt& n) { return static_cast<int>(n.AnimationType); }
// The check runs before the cast, so a value such as 2 throws and leaves the component's current
// type in place. A new enumerator has to be let in here as well before scripts can set it.
void SetNtType(Nt& n, int t) {
  if (t != 0 && t != 1) throw std::invalid_argument("AnimationType: expected 0 (nothing) or 1 (roll to target)");
  n.AnimationType = static_cast<Nt::NumberAnimation>(t);
}
float NtDuration(Nt& n) { return n.AnimationDuration; }
void SetNtDuration(Nt& n, float d) { n.AnimationDuration = d; }
}  // namespace

// The follower's settings are bound as plain fields, so a script's write reaches the member
// without any function of the class running. UpdatePos is there for a script to call itself.
BindingTable UIFollow3DTable() {
  using F = UIFollow3D;
  return Class<F>("UIFollow3D")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&F::UpdatePos>("UpdatePos")
      .Field<&F::stopAtScreenSide>("stopAtScreenSide")
      .Field<&F::offsetX>("offsetX")
      .Field<&F::offsetY>("offsetY")
      .Field<&F::halfWidth>("halfWidth")
      .Field<&F::followTarget>("followTarget")
      .Build();
}

// The three properties come with a getter and a setter each, so each of them makes two entries in
// the table, one per direction.
BindingTable NumberTextComponentTable() {
  return Class<Nt>("NumberTextComponent")
      .Base<engine::Text>()
      .NoCtor()
      .Method<&Nt::RollToNumber>("RollToNumber")
      .Property<&NtText, &SetNtText>("text")
      .Property<&NtType, &SetNtType>("AnimationType")
      .Property<&NtDuration, &SetNtDuration>("AnimationDuration")
      .Build();
}

// A shared StateActiveInfo in these signatures crosses through the converter above, which is why
// that specialisation has to stand before this function: the templates instantiated here must
// already see it.
BindingTable StateControlActiveTable() {
  using S = StateControlActive;
  return Class<S>("StateControlActive")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&S::AddStateInfo>("AddStateInfo")
      .Method<&S::RefreshState>("RefreshState")
      .Method<&S::OpenState>("OpenState")
      .Method<&S::CloseState>("CloseState")
      .Method<&S::SetState>("SetState")
      .Field<&S::states>("states")
      .Build();
}

// LanPicGUID is a bare field: writing it runs no code of ImageEx, and ResetSprite is a separate
// call.
BindingTable ImageExTable() {
  return Class<ImageEx>("ImageEx")
      .Base<engine::Image>()
      .NoCtor()
      .Method<&ImageEx::ResetSprite>("ResetSprite")
      .Field<&ImageEx::LanPicGUID>("LanPicGUID")
      .Build();
}

BindingTable InputfieldExTable() {
  return Class<InputfieldEx>("InputfieldEx")
      .Base<engine::InputField>()
      .NoCtor()
      .Method<&InputfieldEx::UpdateContent>("UpdateContent")
      .Build();
}

// The type adds no members of its own. Its table exists so that the class has a name and is tied
// to engine::InputField as its base.
BindingTable KeyboardHandleTable() {
  return Class<KeyboardHandle>("KeyboardHandle").Base<engine::InputField>().NoCtor().Build();
}

BindingTable VideoPlayerControllerTable() {
  using V = VideoPlayerController;
  return Class<V>("VideoPlayerController")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&V::PlayVideo>("PlayVideo")
      .Method<&V::PauseVideo>("PauseVideo")
      .Method<&V::StopVideo>("StopVideo")
      .Build();
}

}  // namespace widgets
}  // namespace binding
