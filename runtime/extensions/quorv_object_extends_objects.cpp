// QuorvObjectExtends: scene-object and component members.
#include "runtime/extensions/quorv_object_extends.h"

using engine::Component;
using engine::SceneObject;
using engine::Transform;
using extensions::IsMissing;
using extensions::Require;

namespace {

// The scene object a component form acts on; nullptr when missing.
SceneObject* OwnerOf(Component* com) { return IsMissing(com) ? nullptr : com->GetSceneObject(); }
// Turns a missing object into a plain nullptr, as OwnerOf does for components, so GetOrAdd and
// InChildren need only a null test.
SceneObject* Present(SceneObject* go) { return IsMissing(go) ? nullptr : go; }

// Looks before adding, so a second call with the same type returns the component found on the
// object instead of adding another. The object must already have passed through Present or
// OwnerOf.
Component* GetOrAdd(SceneObject* go, const extensions::ComponentType& type) {
  if (!go) return nullptr;
  if (Component* existing = type.FindOn(*go)) return existing;
  return type.AddTo(*go);
}

QuorvObjectExtends::ComponentList InChildren(SceneObject* go, const extensions::ComponentType& type,
                                             bool includeInactive) {
  // No object gives nullopt, which callers can tell apart from a search that ran and found
  // nothing.
  if (!go) return std::nullopt;
  return type.FindInChildren(*go, includeInactive);
}

// A null parent transform means the top level; a destroyed one is missing.
Transform* ParentTransform(Transform* parent) {
  if (parent == nullptr) return nullptr;
  return Require(parent, "parent transform");
}

void Reparent(Transform* child, Transform* parent) { child->SetParent(parent, true); }

// Require raises for a missing child, so reparenting reports the problem where the lookups above
// quietly return nullptr.
Transform* ChildTransform(SceneObject* child) { return Require(child, "child scene object")->Transform(); }
Transform* ChildTransform(Component* child) { return Require(child, "child component")->GetTransform(); }
// A null parent raises here, while ParentTransform accepts a null Transform as the top level. The
// static type of the argument therefore decides whether null detaches the child or fails.
Transform* ParentOf(Component* parent) { return Require(parent, "parent component")->GetTransform(); }
Transform* ParentOf(SceneObject* parent) { return Require(parent, "parent scene object")->Transform(); }

// Sets position and angles to zero and scale to one, all relative to the parent. It does no check
// of its own; callers pass a transform that is present.
void ResetLocal(Transform* t) {
  t->SetLocalPosition(engine::Vector3::Zero());
  t->SetLocalEulerAngles(engine::Vector3::Zero());
  t->SetLocalScale(engine::Vector3::One());
}

void DestroyChildrenNow(Transform* tran) {
  if (IsMissing(tran)) return;
  // Children are destroyed at once, so the walk goes from last to first: with three children it
  // visits 2, 1, 0. Counting up would shift the remaining children down and skip some.
  for (int i = tran->ChildCount() - 1; i >= 0; --i) {
    if (Transform* child = tran->Child(i)) engine::DestroyImmediate(child->GetSceneObject());
  }
}

}  // namespace

// A missing object gives -1 instead of raising.
int QuorvObjectExtends::GetInstanceIDEx(SceneObject* go) {
  return IsMissing(go) ? -1 : static_cast<int>(go->InstanceId());
}
// Gives the id of the owning scene object, not that of the component itself.
int QuorvObjectExtends::GetInstanceIDEx(Component* com) {
  SceneObject* go = OwnerOf(com);
  return go ? static_cast<int>(go->InstanceId()) : -1;
}

// A missing object and an absent component both come back as nullptr, so the caller cannot tell
// which it was.
Component* QuorvObjectExtends::GetComponentEx(SceneObject* go, const ComponentType& type) {
  go = Present(go);
  return go ? type.FindOn(*go) : nullptr;
}
Component* QuorvObjectExtends::GetComponentEx(Component* com, const ComponentType& type) {
  SceneObject* go = OwnerOf(com);
  return go ? type.FindOn(*go) : nullptr;
}

// Adds without looking for an existing component first; use GetOrAddComponentEx where one is
// enough.
Component* QuorvObjectExtends::AddComponentEx(SceneObject* go, const ComponentType& type) {
  go = Present(go);
  return go ? type.AddTo(*go) : nullptr;
}
Component* QuorvObjectExtends::AddComponentEx(Component* com, const ComponentType& type) {
  SceneObject* go = OwnerOf(com);
  return go ? type.AddTo(*go) : nullptr;
}

Component* QuorvObjectExtends::GetOrAddComponent(SceneObject* go, const ComponentType& t) {
  return GetOrAdd(Present(go), t);
}
// Acts on the scene object that owns the transform, so it gives the same result as passing that
// object directly.
Component* QuorvObjectExtends::GetOrAddComponent(Transform* tran, const ComponentType& t) {
  return GetOrAdd(OwnerOf(tran), t);
}
Component* QuorvObjectExtends::GetOrAddComponentEx(SceneObject* go, const ComponentType& type) {
  return GetOrAdd(Present(go), type);
}
Component* QuorvObjectExtends::GetOrAddComponentEx(Component* com, const ComponentType& type) {
  return GetOrAdd(OwnerOf(com), type);
}

// Without a flag, inactive objects are left out of the search.
QuorvObjectExtends::ComponentList QuorvObjectExtends::GetComponentsInChildrenEx(SceneObject* go,
                                                                                 const ComponentType& type) {
  return InChildren(Present(go), type, false);
}
QuorvObjectExtends::ComponentList QuorvObjectExtends::GetComponentsInChildrenEx(Component* com,
                                                                                 const ComponentType& type) {
  return InChildren(OwnerOf(com), type, false);
}
QuorvObjectExtends::ComponentList QuorvObjectExtends::GetComponentsInChildrenEx(SceneObject* go,
                                                                                 const ComponentType& type,
                                                                                 int includeInactive) {
  // Only the value 1 includes inactive objects; 2 or -1 counts as false here, although either
  // would convert to true for the bool overload.
  return InChildren(Present(go), type, includeInactive == 1);
}
QuorvObjectExtends::ComponentList QuorvObjectExtends::GetComponentsInChildrenEx(Component* com,
                                                                                 const ComponentType& type,
                                                                                 int includeInactive) {
  return InChildren(OwnerOf(com), type, includeInactive == 1);
}
QuorvObjectExtends::ComponentList QuorvObjectExtends::GetComponentsInChildrenEx(SceneObject* go,
                                                                                 const ComponentType& type,
                                                                                 bool includeInactive) {
  return InChildren(Present(go), type, includeInactive);
}
QuorvObjectExtends::ComponentList QuorvObjectExtends::GetComponentsInChildrenEx(Component* com,
                                                                                 const ComponentType& type,
                                                                                 bool includeInactive) {
  return InChildren(OwnerOf(com), type, includeInactive);
}

// Child and parent are both resolved before Reparent runs, so a missing one raises with the
// hierarchy unchanged. The child is checked first, so its error is the one reported when both are
// missing. The other overloads keep this order.
void QuorvObjectExtends::SetParent(SceneObject* child, Transform* parent) {
  Transform* c = ChildTransform(child);
  Reparent(c, ParentTransform(parent));
}
void QuorvObjectExtends::SetParent(SceneObject* child, Component* parent) {
  Transform* c = ChildTransform(child);
  Reparent(c, ParentOf(parent));
}
void QuorvObjectExtends::SetParent(SceneObject* child, SceneObject* parent) {
  Transform* c = ChildTransform(child);
  Reparent(c, ParentOf(parent));
}
// A component child stands for its whole scene object: it is the object's transform that moves.
void QuorvObjectExtends::SetParent(Component* child, Transform* parent) {
  Transform* c = ChildTransform(child);
  Reparent(c, ParentTransform(parent));
}
void QuorvObjectExtends::SetParent(Component* child, Component* parent) {
  Transform* c = ChildTransform(child);
  Reparent(c, ParentOf(parent));
}
void QuorvObjectExtends::SetParent(Component* child, SceneObject* parent) {
  Transform* c = ChildTransform(child);
  Reparent(c, ParentOf(parent));
}

// The reset must come after the parenting, because the values are local and have to be cleared
// relative to the new parent. If SetParent raises, the reset is not reached and the child keeps
// its placement.
void QuorvObjectExtends::SetParentAndReset(SceneObject* child, Transform* parent) {
  SetParent(child, parent);
  ResetPRS(child);
}
void QuorvObjectExtends::SetParentAndReset(SceneObject* child, Component* parent) {
  SetParent(child, parent);
  ResetPRS(child);
}
void QuorvObjectExtends::SetParentAndReset(SceneObject* child, SceneObject* parent) {
  SetParent(child, parent);
  ResetPRS(child);
}
// A null Transform parent is valid here too: the child goes to the top level and is then reset
// there.
void QuorvObjectExtends::SetParentAndReset(Component* child, Transform* parent) {
  SetParent(child, parent);
  ResetPRS(child);
}
void QuorvObjectExtends::SetParentAndReset(Component* child, Component* parent) {
  SetParent(child, parent);
  ResetPRS(child);
}
void QuorvObjectExtends::SetParentAndReset(Component* child, SceneObject* parent) {
  SetParent(child, parent);
  ResetPRS(child);
}

// A missing target is ignored in all three ResetPRS overloads, unlike in SetParent.
void QuorvObjectExtends::ResetPRS(Transform* tran) {
  if (!IsMissing(tran)) ResetLocal(tran);
}
void QuorvObjectExtends::ResetPRS(SceneObject* go) {
  if (!IsMissing(go)) ResetLocal(go->Transform());
}
void QuorvObjectExtends::ResetPRS(Component* com) {
  if (!IsMissing(com)) ResetLocal(com->GetTransform());
}

// A missing object reads as an empty name, the same as an object whose name is empty.
std::string QuorvObjectExtends::GetName(const engine::Object* object) {
  return IsMissing(object) ? std::string() : object->Name();
}
void QuorvObjectExtends::SetName(engine::Object* object, const std::string& name) {
  if (!IsMissing(object)) object->SetName(name);
}
// Renames the owning scene object; a Component pointer selects this overload over the general
// Object one.
void QuorvObjectExtends::SetName(Component* com, const std::string& name) {
  if (SceneObject* go = OwnerOf(com)) go->SetName(name);
}

void QuorvObjectExtends::SetActive(Component* com, bool value) {
  SceneObject* go = OwnerOf(com);
  // Compares with the object's own flag first, so SetActive is called only when that flag would
  // change.
  if (go && go->ActiveSelf() != value) go->SetActive(value);
}

// The getters from here to GetTag raise for a missing argument, so their callers need no null test
// for that case.
SceneObject* QuorvObjectExtends::GetGameObject(SceneObject* go) { return Require(go, "scene object"); }
SceneObject* QuorvObjectExtends::GetGameObject(Transform* tran) {
  return Require(tran, "transform")->GetSceneObject();
}
SceneObject* QuorvObjectExtends::GetGameObject(Component* com) {
  return Require(com, "component")->GetSceneObject();
}
Transform* QuorvObjectExtends::GetTransform(SceneObject* go) { return Require(go, "scene object")->Transform(); }
// Hands back the same pointer; the call serves as a presence check.
Transform* QuorvObjectExtends::GetTransform(Transform* tran) { return Require(tran, "transform"); }
Transform* QuorvObjectExtends::GetTransform(Component* com) { return Require(com, "component")->GetTransform(); }
std::string QuorvObjectExtends::GetTag(SceneObject* go) { return Require(go, "scene object")->Tag(); }
// Reads the tag from the owning scene object, so every component on one object reports the same
// tag.
std::string QuorvObjectExtends::GetTag(Transform* tran) {
  return Require(tran, "transform")->GetSceneObject()->Tag();
}
std::string QuorvObjectExtends::GetTag(Component* com) {
  return Require(com, "component")->GetSceneObject()->Tag();
}

// Only the children are destroyed; the transform passed in and its own object stay.
void QuorvObjectExtends::RemoveAllChildren(Transform* tran) { DestroyChildrenNow(tran); }
void QuorvObjectExtends::RemoveAllChildren(Component* com) {
  // The check comes before GetTransform so that it is not called on a missing component;
  // DestroyChildrenNow then ignores the nullptr.
  DestroyChildrenNow(IsMissing(com) ? nullptr : com->GetTransform());
}
void QuorvObjectExtends::RemoveAllChildren(SceneObject* go) {
  DestroyChildrenNow(IsMissing(go) ? nullptr : go->Transform());
}
