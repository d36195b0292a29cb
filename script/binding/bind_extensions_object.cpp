// QuorvObjectExtends for the scripts: every member static, one entry per
// name with a form per overload. Forms are tried in declaration order, so
// the narrower handle comes first (a UI rectangle before a transform, a
// transform before a component); a null argument takes the first form,
// which for these members gives the same neutral result as any other.
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/extensions/quorv_object_extends.h"
#include "script/binding/bind_extensions_support.h"
#include "script/binding/class_builder.h"

namespace binding::extlib {

namespace {

using Q = QuorvObjectExtends;
using engine::Component;
using engine::SceneObject;
using engine::Transform;
using engine::UIRect;
using extensions::ComponentType;

// One overload of a member, by its exact parameter list.
#define QOE(ret, name, ...) static_cast<ret (*)(__VA_ARGS__)>(&Q::name)
// The scene-object and component forms of a member, in that order.
#define GO_COM(ret, name, ...)                                      \
  Static<QOE(ret, name, SceneObject* __VA_OPT__(, ) __VA_ARGS__)>(#name) \
      .Static<QOE(ret, name, Component* __VA_OPT__(, ) __VA_ARGS__)>(#name)
// The UI-rectangle, transform, scene-object and component forms.
// GO_COM for a getter that writes every reference argument whatever the object.
#define GO_COM_OUT(ret, name, ...)                                           \
  Static<QOE(ret, name, SceneObject* __VA_OPT__(, ) __VA_ARGS__), OutRefs>(#name) \
      .Static<QOE(ret, name, Component* __VA_OPT__(, ) __VA_ARGS__), OutRefs>(#name)
// Registers four forms under one name, in the order UIRect, Transform, SceneObject, Component. For
// GetRectTransformAnchoredPosition with two float& the first is void(UIRect*, float&, float&). The
// expansion begins with Static and no dot, because the place of use writes the dot, and GO_COM
// supplies the last two forms.
#define RT_TR_GO_COM(ret, name, ...)                                      \
  Static<QOE(ret, name, UIRect* __VA_OPT__(, ) __VA_ARGS__)>(#name)      \
      .Static<QOE(ret, name, Transform* __VA_OPT__(, ) __VA_ARGS__)>(#name) \
      .GO_COM(ret, name __VA_OPT__(, ) __VA_ARGS__)
// Here a plain transform has no form of its own and, being a component, is left to the last one.
// SetAnchorPositionX with a float thus becomes three forms: UIRect*, SceneObject* and Component*,
// each followed by that float.
#define RT_GO_COM(ret, name, ...)                                    \
  Static<QOE(ret, name, UIRect* __VA_OPT__(, ) __VA_ARGS__)>(#name) \
      .GO_COM(ret, name __VA_OPT__(, ) __VA_ARGS__)
// GetActivePosition with an int gives bool(Transform*, int), then the same with SceneObject* and
// Component*. Were the component form first, it would also accept transforms and the transform
// overload would not be reached. With no extra parameters, as for ResetPRS, __VA_OPT__ drops the
// comma that would otherwise trail the handle type.
#define TR_GO_COM(ret, name, ...)                                       \
  Static<QOE(ret, name, Transform* __VA_OPT__(, ) __VA_ARGS__)>(#name) \
      .GO_COM(ret, name __VA_OPT__(, ) __VA_ARGS__)
// For members bound without a scene-object form. It writes out both entries and does not end in
// GO_COM, since that would also name an overload taking SceneObject*, and QOE's cast compiles only
// when an overload with exactly that parameter list exists.
#define TR_COM(ret, name, ...)                                          \
  Static<QOE(ret, name, Transform* __VA_OPT__(, ) __VA_ARGS__)>(#name) \
      .Static<QOE(ret, name, Component* __VA_OPT__(, ) __VA_ARGS__)>(#name)

// Any engine object, or any other script value (only null and undefined are null).
bool IsNullObject(const engine::Object* object) { return Q::IsNull(object); }
// Answers false for 0, false and the empty text, unlike a truthiness test. It takes any script
// value, so it has to stay registered after IsNullObject: placed first, it would also catch engine
// objects and answer false for them without asking Q::IsNull.
bool IsNullValue(v8::Local<v8::Value> value) { return value->IsNullOrUndefined(); }

// Returns the name by value, so the script side gets a string of its own whatever Q::GetName hands
// back. The parameter is the general engine::Object, which lets one form serve scene objects and
// components alike.
std::string GetName(const engine::Object* object) { return Q::GetName(object); }
// The static type of the argument picks the overload of Q::SetName at compile time, so components
// need this wrapper apart from SetObjectName. In the table it comes before that wrapper; in the
// other order a component would match the general form first.
void SetComponentName(Component* com, const std::string& name) { Q::SetName(com, name); }
// The fallback for engine objects that are not components. Both setters carry the script name
// SetName, and this one comes second because its parameter type is the wider one.
void SetObjectName(engine::Object* object, const std::string& name) { Q::SetName(object, name); }

// The tween shortcuts without their optional snapping flag.
Q::TweenHandle DOMoveTr(Transform* t, Transform* end, float duration) { return Q::DOMove(t, end, duration); }
// Default arguments are not part of a function's type, so a pointer to DOMove cannot stand for the
// shorter call and a real function is needed. A script calling DOMove(c, end, 0.5) lands here,
// while DOMove(c, end, 0.5, true) takes the form registered through TR_COM.
Q::TweenHandle DOMoveCom(Component* c, Transform* end, float duration) { return Q::DOMove(c, end, duration); }

}  // namespace

// Builds a fresh table on each call; the start-up code in bind_extensions_declare.cpp calls it
// once and adds the result to the registry.
BindingTable QuorvObjectExtendsTable() {
  // Repeated names add overloads, so the position of a line matters wherever two forms could
  // accept the same argument. Others differ by argument count: SetLocalScale(go, 2) takes the
  // single-float form and SetLocalScale(go, 1, 2, 3) the three-float one. SetParent needs six
  // forms, two kinds of child times three kinds of parent. The ten names that have a UIRect form
  // are repeated in the UIRect handle list near the end, so a new one belongs in both places if it
  // is to be callable on the handle. Those lists hold plain text, which the compiler does not
  // check against the entries above.
  return Class<QuorvObjectExtends>("QuorvObjectExtends")
      .NoCtor()
      // Scene objects and components.
      .Static<&IsNullObject>("IsNull")
      .Static<&IsNullValue>("IsNull")
      .GO_COM(int, GetInstanceIDEx)
      .GO_COM(Component*, GetComponentEx, const ComponentType&)
      .GO_COM(Component*, AddComponentEx, const ComponentType&)
      .Static<QOE(Component*, GetOrAddComponent, SceneObject*, const ComponentType&)>("GetOrAddComponent")
      .Static<QOE(Component*, GetOrAddComponent, Transform*, const ComponentType&)>("GetOrAddComponent")
      .GO_COM(Component*, GetOrAddComponentEx, const ComponentType&)
      .GO_COM(Q::ComponentList, GetComponentsInChildrenEx, const ComponentType&)
      .GO_COM(Q::ComponentList, GetComponentsInChildrenEx, const ComponentType&, bool)
      .GO_COM(Q::ComponentList, GetComponentsInChildrenEx, const ComponentType&, int)
      .GO_COM(void, SetParent, Transform*)
      .GO_COM(void, SetParent, SceneObject*)
      .GO_COM(void, SetParent, Component*)
      .GO_COM(void, SetParentAndReset, Transform*)
      .GO_COM(void, SetParentAndReset, SceneObject*)
      .GO_COM(void, SetParentAndReset, Component*)
      .TR_GO_COM(void, ResetPRS)
      .Static<&GetName>("GetName")
      .Static<&SetComponentName>("SetName")
      .Static<&SetObjectName>("SetName")
      .Static<QOE(void, SetActive, Component*, bool)>("SetActive")
      .TR_GO_COM(SceneObject*, GetGameObject)
      .TR_GO_COM(Transform*, GetTransform)
      .TR_GO_COM(std::string, GetTag)
      .TR_GO_COM(void, RemoveAllChildren)
      // Transforms.
      .GO_COM_OUT(void, GetPosition, float&, float&, float&)
      .GO_COM(void, SetPosition, float, float, float)
      .GO_COM(void, SetPositionX, float)
      .GO_COM(void, SetPositionY, float)
      .GO_COM(void, SetPositionZ, float)
      .GO_COM(void, SetPositionXY, float, float)
      .GO_COM(void, GetForward, float&, float&, float&)
      .GO_COM_OUT(void, GetLocalPosition, float&, float&, float&)
      .GO_COM(void, SetLocalPosition, float, float, float)
      .GO_COM(void, SetLocalPositionX, float)
      .GO_COM(void, SetLocalPositionY, float)
      .GO_COM(void, SetLocalPositionZ, float)
      .GO_COM_OUT(void, GetEulerAngles, float&, float&, float&)
      .GO_COM(void, SetEulerAngles, float, float, float)
      .GO_COM(void, SetEulerAnglesX, float)
      .GO_COM(void, SetEulerAnglesY, float)
      .GO_COM(void, SetEulerAnglesZ, float)
      .GO_COM_OUT(void, GetLocalEulerAngles, float&, float&, float&)
      .GO_COM(void, SetLocalEulerAngles, float, float, float)
      .GO_COM(void, SetLocalEulerAnglesX, float)
      .GO_COM(void, SetLocalEulerAnglesY, float)
      .GO_COM(void, SetLocalEulerAnglesZ, float)
      .GO_COM_OUT(void, GetScale, float&, float&, float&)
      .GO_COM_OUT(void, GetLocalScale, float&, float&, float&)
      .GO_COM(void, SetLocalScale, float, float, float)
      .GO_COM(void, SetLocalScale, float)
      .GO_COM(void, SetLocalScaleX, float)
      .GO_COM(void, SetLocalScaleY, float)
      .GO_COM(void, SetLocalScaleZ, float)
      .Static<QOE(void, SyncTrans, SceneObject*, SceneObject*)>("SyncTrans")
      .Static<QOE(void, SyncTrans, SceneObject*, Component*)>("SyncTrans")
      .Static<QOE(void, SyncTrans, Component*, SceneObject*)>("SyncTrans")
      .Static<QOE(void, SyncTrans, Component*, Component*)>("SyncTrans")
      .Static<QOE(float, TransDistance, Transform*, Transform*)>("TransDistance")
      .Static<QOE(float, TransDistance, Transform*, float, float, float)>("TransDistance")
      .Static<&Q::V3Distance>("V3Distance")
      .Static<&Q::Add3>("Add3")
      .Static<&Q::Sub3>("Sub3")
      .Static<&Q::Add2>("Add2")
      .Static<&Q::Sub2>("Sub2")
      .Static<&Q::Mul3>("Mul3")
      .Static<&Q::Div3>("Div3")
      .Static<QOE(void, Mul2, float, float, float, float&, float&)>("Mul2")
      .Static<QOE(void, Mul2, float, float, float, float, float&, float&)>("Mul2")
      .Static<QOE(void, Div2, float, float, float, float&, float&)>("Div2")
      .Static<QOE(void, Div2, float, float, float, float, float&, float&)>("Div2")
      .TR_GO_COM(void, SetActivePosition, int)
      .TR_GO_COM(bool, GetActivePosition, int)
      // UI rectangles and display.
      .RT_TR_GO_COM(void, GetRectTransformAnchoredPosition, float&, float&)
      .RT_GO_COM(void, SetAnchorPosition, float, float)
      .RT_GO_COM(void, SetAnchorPositionX, float)
      .RT_GO_COM(void, SetAnchorPositionY, float)
      .RT_TR_GO_COM(void, GetRectTransformSizeDelta, float&, float&)
      .RT_GO_COM(void, SetRectTransformSize, float, float)
      .RT_GO_COM(void, SetRectTransformSizeX, float)
      .RT_GO_COM(void, SetRectTransformSizeY, float)
      .RT_TR_GO_COM(void, GetRectTransformWidthHeight, float&, float&)
      .RT_TR_GO_COM(bool, IsRectTransformContains, float, float)
      .TR_COM(void, ForceRebuildLayoutImmediate)
      .TR_GO_COM(void, UpdateMaterialsMainColor, float, float, float)
      .TR_GO_COM(void, UpdateMaterialsColor, const std::string&, float, float, float)
      .Static<&DOMoveTr>("DOMove")
      .Static<&DOMoveCom>("DOMove")
      .TR_COM(Q::TweenHandle, DOMove, Transform*, float, bool)
      .TR_COM(Q::TweenHandle, DOLocalMove, float, float, float, float)
      .TR_COM(Q::TweenHandle, DORotateQuaternion, Transform*, float)
      .TR_COM(Q::TweenHandle, DORotate, Transform*, float)
      .TR_COM(Q::TweenHandle, DORotate, float, float, float, float)
      .Static<&Q::ResetAnimation>("ResetAnimation")
      // The forms on one kind of handle are also instance methods of it.
      .OnHandles<SceneObject>()
      .OnHandles<Component>({}, {"ForceRebuildLayoutImmediate"})
      .OnHandles<Transform>({"GetOrAddComponent", "ResetPRS", "GetGameObject", "GetTransform", "GetTag", "SyncTrans",
                             "RemoveAllChildren", "GetRectTransformAnchoredPosition", "GetRectTransformSizeDelta",
                             "GetRectTransformWidthHeight", "IsRectTransformContains", "UpdateMaterialsMainColor",
                             "UpdateMaterialsColor", "DOMove", "DOLocalMove", "DORotate", "DORotateQuaternion"})
      .OnHandles<UIRect>({"GetRectTransformAnchoredPosition", "SetAnchorPosition", "SetAnchorPositionX",
                          "SetAnchorPositionY", "GetRectTransformSizeDelta", "SetRectTransformSize",
                          "SetRectTransformSizeX", "SetRectTransformSizeY", "GetRectTransformWidthHeight",
                          "IsRectTransformContains"})
      .OnHandles<engine::Object>({"GetName", "SetName"})
      .OnEveryHandle({"IsNull"})
      .OnHandles<engine::LegacyAnimation>({"ResetAnimation"})
      .Build();
}

}  // namespace binding::extlib
