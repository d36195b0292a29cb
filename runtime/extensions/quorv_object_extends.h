#pragma once
// QuorvObjectExtends: the scripts' null-safe extension library over scene
// objects, components and transforms. No state; main thread only; no member
// keeps a reference to its arguments.
//
// Rules for every member:
//  - A target is missing when it is null or destroyed (extensions::IsMissing).
//  - Null-safe members do nothing for a missing target; getters then give
//    their neutral result: out floats 0, "" for strings, null handles, -1 for
//    instance ids, false for truth values.
//  - The members that are not null-safe (re-parenting, GetGameObject,
//    GetTransform, GetTag, TransDistance, and the display members of the UI
//    part) raise engine::DestroyedObjectError for a missing target.
//  - Each operation has a scene-object form and a component form; the
//    component form acts on the component's scene object or transform. A
//    transform is a component, so it reaches the component forms unless a
//    transform form of its own exists.
//  - Vectors go in as separate floats and come back through float& outs.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "runtime/extensions/component_type.h"
#include "runtime/extensions/missing_object.h"
#include "runtime/extensions/quorv_object_extends_members.h"
#include "platform/tween/tween.h"

namespace engine {
class UIRect;
class LegacyAnimation;
}  // namespace engine

class QuorvObjectExtends {
 public:
  QuorvObjectExtends() = delete;

  using SceneObject = engine::SceneObject;
  using Component = engine::Component;
  using Transform = engine::Transform;
  using ComponentType = extensions::ComponentType;
  using ComponentList = std::optional<std::vector<engine::Component*>>;  // nullopt is the null list

  static constexpr auto kMemberNames = extensions::kQuorvObjectExtendsMembers;

  // ---- Scene objects and components ----

  // Null pointer or destroyed engine object; a plain (non-engine) value is
  // null only when it is a null pointer.
  static bool IsNull(const engine::Object* object) { return extensions::IsMissing(object); }
  static bool IsNull(const void* plain) { return plain == nullptr; }
  static bool IsNull(std::nullptr_t) { return true; }

  // The scene object's instance id (for a component: its scene object's).
  static int GetInstanceIDEx(SceneObject* go);
  static int GetInstanceIDEx(Component* com);

  static Component* GetComponentEx(SceneObject* go, const ComponentType& type);
  static Component* GetComponentEx(Component* com, const ComponentType& type);
  // Always adds, also when one of that type is there already.
  static Component* AddComponentEx(SceneObject* go, const ComponentType& type);
  static Component* AddComponentEx(Component* com, const ComponentType& type);
  static Component* GetOrAddComponent(SceneObject* go, const ComponentType& t);
  static Component* GetOrAddComponent(Transform* tran, const ComponentType& t);
  // For host code: the component class as a type parameter.
  template <class T>
  static T* GetOrAddComponent(SceneObject* go);
  static Component* GetOrAddComponentEx(SceneObject* go, const ComponentType& type);
  static Component* GetOrAddComponentEx(Component* com, const ComponentType& type);

  // Components on the object and its descendants; inactive objects only with
  // the flag (the int form: only when it is exactly 1). nullopt when missing.
  static ComponentList GetComponentsInChildrenEx(SceneObject* go, const ComponentType& type);
  static ComponentList GetComponentsInChildrenEx(Component* com, const ComponentType& type);
  static ComponentList GetComponentsInChildrenEx(SceneObject* go, const ComponentType& type, int includeInactive);
  static ComponentList GetComponentsInChildrenEx(Component* com, const ComponentType& type, int includeInactive);
  static ComponentList GetComponentsInChildrenEx(SceneObject* go, const ComponentType& type, bool includeInactive);
  static ComponentList GetComponentsInChildrenEx(Component* com, const ComponentType& type, bool includeInactive);

  // Re-parenting keeps the world placement. Not null-safe: a missing child,
  // parent component or parent scene object raises; a null parent transform
  // moves the child to the top level (a destroyed one raises).
  static void SetParent(SceneObject* child, Transform* parent);
  static void SetParent(SceneObject* child, Component* parent);
  static void SetParent(SceneObject* child, SceneObject* parent);
  static void SetParent(Component* child, Transform* parent);
  static void SetParent(Component* child, Component* parent);
  static void SetParent(Component* child, SceneObject* parent);
  // SetParent, then ResetPRS of the child.
  static void SetParentAndReset(SceneObject* child, Transform* parent);
  static void SetParentAndReset(SceneObject* child, Component* parent);
  static void SetParentAndReset(SceneObject* child, SceneObject* parent);
  static void SetParentAndReset(Component* child, Transform* parent);
  static void SetParentAndReset(Component* child, Component* parent);
  static void SetParentAndReset(Component* child, SceneObject* parent);

  // Local position 0, local rotation angles 0, local scale 1, in that order.
  static void ResetPRS(Transform* tran);
  static void ResetPRS(SceneObject* go);
  static void ResetPRS(Component* com);

  static std::string GetName(const engine::Object* object);
  // The component form renames the component's scene object.
  static void SetName(engine::Object* object, const std::string& name);
  static void SetName(Component* com, const std::string& name);
  // Changes the scene object's own flag only when it differs from value.
  static void SetActive(Component* com, bool value);

  // Not null-safe.
  static SceneObject* GetGameObject(SceneObject* go);
  static SceneObject* GetGameObject(Transform* tran);
  static SceneObject* GetGameObject(Component* com);
  static Transform* GetTransform(SceneObject* go);
  static Transform* GetTransform(Transform* tran);
  static Transform* GetTransform(Component* com);
  static std::string GetTag(SceneObject* go);
  static std::string GetTag(Transform* tran);
  static std::string GetTag(Component* com);

  // Destroys every direct child's scene object at once, last child first.
  static void RemoveAllChildren(Transform* tran);
  static void RemoveAllChildren(Component* com);
  static void RemoveAllChildren(SceneObject* go);

  // ---- Transforms (null-safe; getters give zeros for a missing target) ----

  static void GetPosition(SceneObject* go, float& x, float& y, float& z);
  static void GetPosition(Component* com, float& x, float& y, float& z);
  static void SetPosition(SceneObject* go, float x, float y, float z);
  static void SetPosition(Component* com, float x, float y, float z);
  static void SetPositionX(SceneObject* go, float x);
  static void SetPositionX(Component* com, float x);
  static void SetPositionY(SceneObject* go, float y);
  static void SetPositionY(Component* com, float y);
  static void SetPositionZ(SceneObject* go, float z);
  static void SetPositionZ(Component* com, float z);
  static void SetPositionXY(SceneObject* go, float x, float y);
  static void SetPositionXY(Component* com, float x, float y);
  static void GetForward(SceneObject* go, float& x, float& y, float& z);
  static void GetForward(Component* com, float& x, float& y, float& z);

  static void GetLocalPosition(SceneObject* go, float& x, float& y, float& z);
  static void GetLocalPosition(Component* com, float& x, float& y, float& z);
  static void SetLocalPosition(SceneObject* go, float x, float y, float z);
  static void SetLocalPosition(Component* com, float x, float y, float z);
  static void SetLocalPositionX(SceneObject* go, float x);
  static void SetLocalPositionX(Component* com, float x);
  static void SetLocalPositionY(SceneObject* go, float y);
  static void SetLocalPositionY(Component* com, float y);
  static void SetLocalPositionZ(SceneObject* go, float z);
  static void SetLocalPositionZ(Component* com, float z);

  static void GetEulerAngles(SceneObject* go, float& x, float& y, float& z);
  static void GetEulerAngles(Component* com, float& x, float& y, float& z);
  static void SetEulerAngles(SceneObject* go, float x, float y, float z);
  static void SetEulerAngles(Component* com, float x, float y, float z);
  static void SetEulerAnglesX(SceneObject* go, float x);
  static void SetEulerAnglesX(Component* com, float x);
  static void SetEulerAnglesY(SceneObject* go, float y);
  static void SetEulerAnglesY(Component* com, float y);
  static void SetEulerAnglesZ(SceneObject* go, float z);
  static void SetEulerAnglesZ(Component* com, float z);

  static void GetLocalEulerAngles(SceneObject* go, float& x, float& y, float& z);
  static void GetLocalEulerAngles(Component* com, float& x, float& y, float& z);
  static void SetLocalEulerAngles(SceneObject* go, float x, float y, float z);
  static void SetLocalEulerAngles(Component* com, float x, float y, float z);
  static void SetLocalEulerAnglesX(SceneObject* go, float x);
  static void SetLocalEulerAnglesX(Component* com, float x);
  static void SetLocalEulerAnglesY(SceneObject* go, float y);
  static void SetLocalEulerAnglesY(Component* com, float y);
  static void SetLocalEulerAnglesZ(SceneObject* go, float z);
  static void SetLocalEulerAnglesZ(Component* com, float z);

  // The approximate overall scale in the world.
  static void GetScale(SceneObject* go, float& x, float& y, float& z);
  static void GetScale(Component* com, float& x, float& y, float& z);
  static void GetLocalScale(SceneObject* go, float& x, float& y, float& z);
  static void GetLocalScale(Component* com, float& x, float& y, float& z);
  static void SetLocalScale(SceneObject* go, float x, float y, float z);
  static void SetLocalScale(Component* com, float x, float y, float z);
  static void SetLocalScale(SceneObject* go, float size);
  static void SetLocalScale(Component* com, float size);
  static void SetLocalScaleX(SceneObject* go, float x);
  static void SetLocalScaleX(Component* com, float x);
  static void SetLocalScaleY(SceneObject* go, float y);
  static void SetLocalScaleY(Component* com, float y);
  static void SetLocalScaleZ(SceneObject* go, float z);
  static void SetLocalScaleZ(Component* com, float z);

  // Copies the source's world position, world rotation and local scale onto
  // the target, when neither is missing.
  static void SyncTrans(SceneObject* target, SceneObject* by);
  static void SyncTrans(SceneObject* target, Component* by);
  static void SyncTrans(Component* target, SceneObject* by);
  static void SyncTrans(Component* target, Component* by);

  // Not null-safe.
  static float TransDistance(Transform* src, Transform* target);
  static float TransDistance(Transform* src, float x, float y, float z);

  // Plain float arithmetic; division follows floating-point rules.
  static float V3Distance(float x1, float y1, float z1, float x2, float y2, float z2);
  static void Add3(float x1, float y1, float z1, float x2, float y2, float z2, float& outX, float& outY, float& outZ);
  static void Sub3(float x1, float y1, float z1, float x2, float y2, float z2, float& outX, float& outY, float& outZ);
  static void Add2(float x1, float y1, float x2, float y2, float& outX, float& outY);
  static void Sub2(float x1, float y1, float x2, float y2, float& outX, float& outY);
  static void Mul3(float x1, float y1, float z1, float d, float& outX, float& outY, float& outZ);
  static void Div3(float x1, float y1, float z1, float d, float& outX, float& outY, float& outZ);
  static void Mul2(float x1, float y1, float d, float& outX, float& outY);
  static void Div2(float x1, float y1, float d, float& outX, float& outY);
  static void Mul2(float x1, float y1, float x2, float y2, float& outX, float& outY);
  static void Div2(float x1, float y1, float x2, float y2, float& outX, float& outY);

  // Hiding without deactivating: value 0 pushes local x 5000 to the right
  // (when it is below 2000), any other value pulls it back (when above 2000).
  static constexpr float kHideOffset = 5000.0f;
  static constexpr float kHiddenThreshold = 2000.0f;
  static void SetActivePosition(Transform* tran, int value);
  static void SetActivePosition(SceneObject* go, int value);
  static void SetActivePosition(Component* com, int value);
  // True when local x is above 2000; value is not used.
  static bool GetActivePosition(Transform* tran, int value);
  static bool GetActivePosition(SceneObject* go, int value);
  static bool GetActivePosition(Component* com, int value);

  // ---- UI rectangles (null-safe; a transform that is not a UI rectangle
  // counts as missing) ----
  using UIRect = engine::UIRect;

  static void GetRectTransformAnchoredPosition(UIRect* rt, float& x, float& y);
  static void GetRectTransformAnchoredPosition(Transform* tran, float& x, float& y);
  static void GetRectTransformAnchoredPosition(SceneObject* go, float& x, float& y);
  static void GetRectTransformAnchoredPosition(Component* com, float& x, float& y);
  static void SetAnchorPosition(UIRect* rt, float x, float y);
  static void SetAnchorPosition(SceneObject* go, float x, float y);
  static void SetAnchorPosition(Component* com, float x, float y);
  static void SetAnchorPositionX(UIRect* rt, float value);
  static void SetAnchorPositionX(SceneObject* go, float value);
  static void SetAnchorPositionX(Component* com, float value);
  static void SetAnchorPositionY(UIRect* rt, float value);
  static void SetAnchorPositionY(SceneObject* go, float value);
  static void SetAnchorPositionY(Component* com, float value);

  static void GetRectTransformSizeDelta(UIRect* rt, float& x, float& y);
  static void GetRectTransformSizeDelta(Transform* tran, float& x, float& y);
  static void GetRectTransformSizeDelta(SceneObject* go, float& x, float& y);
  static void GetRectTransformSizeDelta(Component* com, float& x, float& y);
  static void SetRectTransformSize(UIRect* rt, float x, float y);
  static void SetRectTransformSize(SceneObject* go, float x, float y);
  static void SetRectTransformSize(Component* com, float x, float y);
  static void SetRectTransformSizeX(UIRect* rt, float value);
  static void SetRectTransformSizeX(SceneObject* go, float value);
  static void SetRectTransformSizeX(Component* com, float value);
  static void SetRectTransformSizeY(UIRect* rt, float value);
  static void SetRectTransformSizeY(SceneObject* go, float value);
  static void SetRectTransformSizeY(Component* com, float value);

  // Width and height of the laid-out rectangle (not the size delta).
  static void GetRectTransformWidthHeight(UIRect* rt, float& x, float& y);
  static void GetRectTransformWidthHeight(Transform* tran, float& x, float& y);
  static void GetRectTransformWidthHeight(SceneObject* go, float& x, float& y);
  static void GetRectTransformWidthHeight(Component* com, float& x, float& y);
  // The point in the element's local space (pivot at the origin) inside the
  // laid-out rectangle: minimum edges in, maximum edges out.
  static bool IsRectTransformContains(UIRect* rt, float x, float y);
  static bool IsRectTransformContains(Transform* tran, float x, float y);
  static bool IsRectTransformContains(SceneObject* go, float x, float y);
  static bool IsRectTransformContains(Component* com, float x, float y);

  // ---- Display members (not null-safe) ----

  // Rebuilds the layout under the target's UI rectangle at once; a transform
  // that is not a UI rectangle rebuilds nothing.
  static void ForceRebuildLayoutImmediate(Component* com);
  static void ForceRebuildLayoutImmediate(Transform* tran);
  // The first own material of the scene object's mesh renderer gets the
  // colour (r, g, b) / 255 with alpha 1; nothing without one.
  static void UpdateMaterialsMainColor(SceneObject* go, float r, float g, float b);
  static void UpdateMaterialsMainColor(Transform* tran, float r, float g, float b);
  static void UpdateMaterialsMainColor(Component* com, float r, float g, float b);
  static void UpdateMaterialsColor(SceneObject* go, const std::string& str, float r, float g, float b);
  static void UpdateMaterialsColor(Transform* tran, const std::string& str, float r, float g, float b);
  static void UpdateMaterialsColor(Component* com, const std::string& str, float r, float g, float b);
  // Tween shortcuts with the tween package's defaults; end transforms are
  // read at the call. The returned handle may be configured or killed.
  using TweenHandle = tween::TweenHandle;
  static TweenHandle DOMove(Transform* tran, Transform* endValue, float duration, bool snapping = false);
  static TweenHandle DOMove(Component* com, Transform* endValue, float duration, bool snapping = false);
  static TweenHandle DOLocalMove(Transform* tran, float x, float y, float z, float duration);
  static TweenHandle DOLocalMove(Component* com, float x, float y, float z, float duration);
  static TweenHandle DORotateQuaternion(Transform* tran, Transform* endValue, float duration);
  static TweenHandle DORotateQuaternion(Component* com, Transform* endValue, float duration);
  // The fast rotation mode: each angle the shorter way.
  static TweenHandle DORotate(Transform* tran, Transform* endValue, float duration);
  static TweenHandle DORotate(Component* com, Transform* endValue, float duration);
  static TweenHandle DORotate(Transform* tran, float x, float y, float z, float duration);
  static TweenHandle DORotate(Component* com, float x, float y, float z, float duration);
  // Shows the first frame of the clip (the first state for an empty name)
  // and holds it. No such state: runtime::NullReferenceError.
  static void ResetAnimation(engine::LegacyAnimation* animation, std::string_view name);
};

template <class T>
T* QuorvObjectExtends::GetOrAddComponent(SceneObject* go) {
  if (extensions::IsMissing(go)) return nullptr;
  if (T* existing = go->Get<T>()) return existing;
  return go->Add<T>();
}
