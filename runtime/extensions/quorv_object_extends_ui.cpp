// QuorvObjectExtends: UI rectangles, layout, material colours and legacy animation.
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/errors.h"
#include "runtime/extensions/quorv_object_extends.h"

using engine::Component;
using engine::SceneObject;
using engine::Transform;
using engine::UIRect;
using engine::Vector2;
using extensions::IsMissing;
using extensions::Require;

namespace {

// The UI rectangle a form acts on; nullptr when missing or not a UI rectangle.
UIRect* Rt(UIRect* rt) { return IsMissing(rt) ? nullptr : rt; }
// The missing check comes before UIRect::Of, which would otherwise be given a missing object. Both
// failures end in the same nullptr, so the helpers below treat a plain, non-UI transform just like
// an absent one.
UIRect* Rt(Transform* tran) { return IsMissing(tran) ? nullptr : UIRect::Of(tran); }
UIRect* Rt(SceneObject* go) { return IsMissing(go) ? nullptr : UIRect::Of(go); }
UIRect* Rt(Component* com) { return IsMissing(com) ? nullptr : UIRect::Of(com->GetTransform()); }

void Out(Vector2 v, float& x, float& y) {
  x = v.x;
  y = v.y;
}

// A null rectangle hands out a default Vector2 instead of leaving x and y untouched, so both
// outputs are assigned in every case.
void ReadAnchored(UIRect* rt, float& x, float& y) { Out(rt ? rt->AnchoredPosition() : Vector2{}, x, y); }
void ReadSizeDelta(UIRect* rt, float& x, float& y) { Out(rt ? rt->SizeDelta() : Vector2{}, x, y); }
// Takes the size from GetRect(), not from SizeDelta, which is what SetRectTransformSize writes. Do
// not swap one for the other: a size that was set need not read back the same here.
void ReadSize(UIRect* rt, float& x, float& y) { Out(rt ? rt->GetRect().Size() : Vector2{}, x, y); }
// The point is tested as given, with no conversion, so the caller must supply it in the
// coordinates GetRect() uses. A null rectangle contains nothing.
bool Contains(UIRect* rt, float x, float y) { return rt && rt->GetRect().Contains({x, y}); }

// Reads the whole anchored position, lets `edit` change a local copy and writes it back, so a
// single-axis setter keeps the other axis. A null rectangle returns before `edit` is called.
template <class Edit>
void EditAnchored(UIRect* rt, Edit edit) {
  if (!rt) return;
  Vector2 v = rt->AnchoredPosition();
  edit(v);
  rt->SetAnchoredPosition(v);
}
// The same read, edit and write cycle as EditAnchored, applied to the size delta.
template <class Edit>
void EditSizeDelta(UIRect* rt, Edit edit) {
  if (!rt) return;
  Vector2 v = rt->SizeDelta();
  edit(v);
  rt->SetSizeDelta(v);
}

// A transform without a UI rectangle is skipped quietly, although both callers insist through
// Require that the object itself exists.
void Rebuild(Transform* tran) {
  if (UIRect* rt = UIRect::Of(tran)) engine::LayoutRebuilder::ForceRebuildImmediate(rt);
}

// Shared body of the colour setters. A null `property` selects the material's main colour,
// otherwise the named colour is set. The scene object goes through Require, while an object with
// no MeshRenderer or no material is left alone without an error.
void SetFirstMaterialColor(SceneObject* go, const std::string* property, float r, float g, float b) {
  auto* renderer = Require(go, "scene object")->Get<engine::MeshRenderer>();
  // The list is checked before FirstMaterial is called, so a renderer with no materials is never
  // asked for its first one.
  if (!renderer || renderer->SharedMaterials().empty()) return;
  engine::Material* material = renderer->FirstMaterial();  // the renderer's own copy
  if (!material) return;
  // Scales 0..255 to 0..1: (255, 128, 0) becomes about (1, 0.502, 0). Nothing is clamped here, so
  // 510 is passed on as 2. Alpha is fixed at 1, so any transparency the colour had before is
  // overwritten.
  engine::Color color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
  if (property) {
    material->SetColor(*property, color);
  } else {
    material->SetMainColor(color);
  }
}

// Requires the transform before asking for its owner; the owner is then checked again by
// SetFirstMaterialColor.
SceneObject* OwnerOf(Transform* tran) { return Require(tran, "transform")->GetSceneObject(); }
SceneObject* OwnerOf(Component* com) { return Require(com, "component")->GetSceneObject(); }

}  // namespace

// Anchored position.
void QuorvObjectExtends::GetRectTransformAnchoredPosition(UIRect* rt, float& x, float& y) { ReadAnchored(Rt(rt), x, y); }
void QuorvObjectExtends::GetRectTransformAnchoredPosition(Transform* tran, float& x, float& y) { ReadAnchored(Rt(tran), x, y); }
void QuorvObjectExtends::GetRectTransformAnchoredPosition(SceneObject* go, float& x, float& y) { ReadAnchored(Rt(go), x, y); }
void QuorvObjectExtends::GetRectTransformAnchoredPosition(Component* com, float& x, float& y) { ReadAnchored(Rt(com), x, y); }
// Replaces both axes, so the value EditAnchored read beforehand is discarded.
void QuorvObjectExtends::SetAnchorPosition(UIRect* rt, float x, float y) { EditAnchored(Rt(rt), [&](Vector2& v) { v = {x, y}; }); }
void QuorvObjectExtends::SetAnchorPosition(SceneObject* go, float x, float y) { EditAnchored(Rt(go), [&](Vector2& v) { v = {x, y}; }); }
void QuorvObjectExtends::SetAnchorPosition(Component* com, float x, float y) { EditAnchored(Rt(com), [&](Vector2& v) { v = {x, y}; }); }
// Only x changes: an anchored position of (10, 20) with value 5 becomes (5, 20).
void QuorvObjectExtends::SetAnchorPositionX(UIRect* rt, float value) { EditAnchored(Rt(rt), [&](Vector2& v) { v.x = value; }); }
void QuorvObjectExtends::SetAnchorPositionX(SceneObject* go, float value) { EditAnchored(Rt(go), [&](Vector2& v) { v.x = value; }); }
void QuorvObjectExtends::SetAnchorPositionX(Component* com, float value) { EditAnchored(Rt(com), [&](Vector2& v) { v.x = value; }); }
void QuorvObjectExtends::SetAnchorPositionY(UIRect* rt, float value) { EditAnchored(Rt(rt), [&](Vector2& v) { v.y = value; }); }
void QuorvObjectExtends::SetAnchorPositionY(SceneObject* go, float value) { EditAnchored(Rt(go), [&](Vector2& v) { v.y = value; }); }
void QuorvObjectExtends::SetAnchorPositionY(Component* com, float value) { EditAnchored(Rt(com), [&](Vector2& v) { v.y = value; }); }

// Size delta.
void QuorvObjectExtends::GetRectTransformSizeDelta(UIRect* rt, float& x, float& y) { ReadSizeDelta(Rt(rt), x, y); }
void QuorvObjectExtends::GetRectTransformSizeDelta(Transform* tran, float& x, float& y) { ReadSizeDelta(Rt(tran), x, y); }
void QuorvObjectExtends::GetRectTransformSizeDelta(SceneObject* go, float& x, float& y) { ReadSizeDelta(Rt(go), x, y); }
void QuorvObjectExtends::GetRectTransformSizeDelta(Component* com, float& x, float& y) { ReadSizeDelta(Rt(com), x, y); }
// Writes the size delta, so GetRectTransformSizeDelta is the getter that matches it, not
// GetRectTransformWidthHeight.
void QuorvObjectExtends::SetRectTransformSize(UIRect* rt, float x, float y) { EditSizeDelta(Rt(rt), [&](Vector2& v) { v = {x, y}; }); }
void QuorvObjectExtends::SetRectTransformSize(SceneObject* go, float x, float y) { EditSizeDelta(Rt(go), [&](Vector2& v) { v = {x, y}; }); }
void QuorvObjectExtends::SetRectTransformSize(Component* com, float x, float y) { EditSizeDelta(Rt(com), [&](Vector2& v) { v = {x, y}; }); }
void QuorvObjectExtends::SetRectTransformSizeX(UIRect* rt, float value) { EditSizeDelta(Rt(rt), [&](Vector2& v) { v.x = value; }); }
void QuorvObjectExtends::SetRectTransformSizeX(SceneObject* go, float value) { EditSizeDelta(Rt(go), [&](Vector2& v) { v.x = value; }); }
void QuorvObjectExtends::SetRectTransformSizeX(Component* com, float value) { EditSizeDelta(Rt(com), [&](Vector2& v) { v.x = value; }); }
void QuorvObjectExtends::SetRectTransformSizeY(UIRect* rt, float value) { EditSizeDelta(Rt(rt), [&](Vector2& v) { v.y = value; }); }
void QuorvObjectExtends::SetRectTransformSizeY(SceneObject* go, float value) { EditSizeDelta(Rt(go), [&](Vector2& v) { v.y = value; }); }
void QuorvObjectExtends::SetRectTransformSizeY(Component* com, float value) { EditSizeDelta(Rt(com), [&](Vector2& v) { v.y = value; }); }

// The laid-out rectangle.
void QuorvObjectExtends::GetRectTransformWidthHeight(UIRect* rt, float& x, float& y) { ReadSize(Rt(rt), x, y); }
void QuorvObjectExtends::GetRectTransformWidthHeight(Transform* tran, float& x, float& y) { ReadSize(Rt(tran), x, y); }
void QuorvObjectExtends::GetRectTransformWidthHeight(SceneObject* go, float& x, float& y) { ReadSize(Rt(go), x, y); }
void QuorvObjectExtends::GetRectTransformWidthHeight(Component* com, float& x, float& y) { ReadSize(Rt(com), x, y); }
bool QuorvObjectExtends::IsRectTransformContains(UIRect* rt, float x, float y) { return Contains(Rt(rt), x, y); }
bool QuorvObjectExtends::IsRectTransformContains(Transform* tran, float x, float y) { return Contains(Rt(tran), x, y); }
bool QuorvObjectExtends::IsRectTransformContains(SceneObject* go, float x, float y) { return Contains(Rt(go), x, y); }
bool QuorvObjectExtends::IsRectTransformContains(Component* com, float x, float y) { return Contains(Rt(com), x, y); }

// Layout.
void QuorvObjectExtends::ForceRebuildLayoutImmediate(Component* com) { Rebuild(Require(com, "component")->GetTransform()); }
// Asks for the rebuild at once, so changes that should count in the layout have to be made before
// this call.
void QuorvObjectExtends::ForceRebuildLayoutImmediate(Transform* tran) { Rebuild(Require(tran, "transform")); }

// Material colours, 0..255 per channel.
void QuorvObjectExtends::UpdateMaterialsMainColor(SceneObject* go, float r, float g, float b) {
  SetFirstMaterialColor(go, nullptr, r, g, b);
}
void QuorvObjectExtends::UpdateMaterialsMainColor(Transform* tran, float r, float g, float b) {
  SetFirstMaterialColor(OwnerOf(tran), nullptr, r, g, b);
}
void QuorvObjectExtends::UpdateMaterialsMainColor(Component* com, float r, float g, float b) {
  SetFirstMaterialColor(OwnerOf(com), nullptr, r, g, b);
}
void QuorvObjectExtends::UpdateMaterialsColor(SceneObject* go, const std::string& str, float r, float g, float b) {
  // Passing the address is what selects the named colour: the pointer is non-null whatever the
  // string holds. It points at the caller's string and is used only during this call.
  SetFirstMaterialColor(go, &str, r, g, b);
}
void QuorvObjectExtends::UpdateMaterialsColor(Transform* tran, const std::string& str, float r, float g, float b) {
  SetFirstMaterialColor(OwnerOf(tran), &str, r, g, b);
}
void QuorvObjectExtends::UpdateMaterialsColor(Component* com, const std::string& str, float r, float g, float b) {
  SetFirstMaterialColor(OwnerOf(com), &str, r, g, b);
}

// Legacy animation.
void QuorvObjectExtends::ResetAnimation(engine::LegacyAnimation* animation, std::string_view name) {
  // Checked up front because every path below calls into the animation.
  Require(animation, "animation");
  engine::AnimationState* state = nullptr;
  // An empty name means the first state in the list. The pointer copied out of the vector stays
  // usable after the vector itself goes out of scope.
  if (name.empty()) {
    std::vector<engine::AnimationState*> states = animation->States();
    if (!states.empty()) state = states.front();
  } else {
    state = animation->State(name);
  }
  // Reached with null when the name is unknown or, for an empty name, when the animation has no
  // states at all. It throws before Play, so a failed reset leaves the animation as it was.
  if (!state) throw runtime::NullReferenceError("ResetAnimation: the animation has no state " + std::string(name));
  // The name comes from the state, not from the parameter, because an empty parameter may have
  // selected the first state.
  animation->Play(state->Name());
  // The order matters: the state is started, rewound to 0 and sampled there, so the object takes
  // the pose at the start of the clip. Disabling it comes last, so the sample is taken while the
  // state is still on and playback then stops at that pose.
  state->time = 0;
  animation->Sample();
  state->enabled = false;
}
