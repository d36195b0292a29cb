// Scene objects, components, transforms and routines as scripts drive them.
#include <memory>
#include <stdexcept>

#include "platform/engine/clone.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "script/binding/class_builder.h"
#include "script/binding/component_type_param.h"
#include "script/binding/types/tables.h"

namespace binding::types {

using engine::Component;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using engine::Quaternion;

namespace {

// The free functions from here on give each engine member one plain signature, which the tables
// below need because they take function addresses as template arguments. The scene object comes
// from SceneObject::Create, not from a C++ constructor.
SceneObject* NewSceneObject() { return SceneObject::Create(); }
SceneObject* NewNamedSceneObject(std::string name) { return SceneObject::Create(std::move(name)); }
std::string ObjectName(SceneObject& o) { return o.Name(); }
void SetObjectName(SceneObject& o, std::string name) { o.SetName(std::move(name)); }
bool ActiveSelf(SceneObject& o) { return o.ActiveSelf(); }
bool ActiveInHierarchy(SceneObject& o) { return o.ActiveInHierarchy(); }
void SetActive(SceneObject& o, bool active) { o.SetActive(active); }
std::string Tag(SceneObject& o) { return o.Tag(); }
void SetTag(SceneObject& o, std::string tag) { o.SetTag(std::move(tag)); }
int Layer(SceneObject& o) { return o.Layer(); }
void SetLayer(SceneObject& o, int layer) { o.SetLayer(layer); }
Transform* ObjectTransform(SceneObject& o) { return o.GetTransform(); }
SceneObject* Find(std::string name) { return engine::Scenes::FindFirstActive(name); }
// By a registered name (null, logged, when unknown) or by class.
Component* AddComponent(SceneObject& o, std::string typeName) { return engine::ComponentRegistry::Add(o, typeName); }
// The class form passes the engine class straight to the registry, so the look-up by name that the
// string form needs does not take place.
Component* AddComponentOf(SceneObject& o, ComponentClassArg type) {
  return engine::ComponentRegistry::Add(o, type.type->Class());
}
// By a registered name (else the script name of a bound component class;
// null when neither) or by class.
Component* GetComponent(SceneObject& o, std::string typeName) {
  // A registered name wins over a script class name. Once it is found, the result of FindOn is
  // final: if the object lacks that component, the answer is null and the script names below are
  // not tried.
  if (const engine::ComponentClass* cls = engine::ComponentRegistry::Find(typeName)) return cls->FindOn(o);
  const ClassInfo* bound = ClassInfo::ByName(typeName);
  if (!bound) return nullptr;
  // The scan follows the order of Components() and stops at the first match, so with two matching
  // components the earlier one is returned.
  for (Component* c : o.Components()) {
    if (bound->MatchesComponent(*c)) return c;
  }
  // Null here means the class is known but this object carries no such component; the caller
  // cannot tell it from the unknown name above.
  return nullptr;
}
Component* GetComponentOf(SceneObject& o, ComponentClassArg type) { return type.type->FindOn(o); }
// A live copy of the object's subtree (clone.h): as a root at the original's
// world placement, under a parent (local placement kept unless asked for the
// world one), or at a world position and rotation.
SceneObject* Instantiate(SceneObject* original) { return engine::Instantiate(original); }
// Scripts hand over a parent Transform while the engine wants its scene object. A null parent is
// passed on as a null scene object instead of being dereferenced.
SceneObject* InstantiateUnder(SceneObject* original, Transform* parent) {
  return engine::Instantiate(original, parent ? parent->GetSceneObject() : nullptr);
}
// Same parent conversion as the two-argument form, but the script decides through
// worldPositionStays whether the copy keeps its world placement.
SceneObject* InstantiateUnderKeeping(SceneObject* original, Transform* parent, bool worldPositionStays) {
  return engine::Instantiate(original, parent ? parent->GetSceneObject() : nullptr, worldPositionStays);
}
SceneObject* InstantiateAt(SceneObject* original, Vector3 position, Quaternion rotation) {
  return engine::Instantiate(original, position, rotation);
}
// The placement arguments come before the parent here, the reverse of the other parented forms,
// and a null parent is again allowed.
SceneObject* InstantiateAtUnder(SceneObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  return engine::Instantiate(original, position, rotation, parent ? parent->GetSceneObject() : nullptr);
}
// Taking the common engine::Object base lets one function destroy scene objects as well as
// components. A null argument does nothing.
void DestroyObject(engine::Object* object) {
  if (object) engine::Destroy(object);
}
// Instance ids are the platform's ints (as GetInstanceIDEx gives them).
int InstanceId(engine::Object& o) { return static_cast<int>(o.InstanceId()); }

bool Enabled(Component& c) { return c.Enabled(); }
void SetEnabled(Component& c, bool enabled) { c.SetEnabled(enabled); }
bool IsActiveAndEnabled(Component& c) { return c.IsActiveAndEnabled(); }
SceneObject* ComponentObject(Component& c) { return c.GetSceneObject(); }
Transform* ComponentTransform(Component& c) { return c.GetTransform(); }
std::string ComponentName(Component& c) { return c.Name(); }
// A routine runs once: starting it again is an error.
int64_t StartRoutine(Component& c, const std::shared_ptr<engine::Routine>& routine) {
  // Two cases are refused with one error: no routine object at all, and an object whose routine
  // has already been moved out. The second test must come after the null test because it
  // dereferences the pointer.
  if (!routine || !*routine) throw std::invalid_argument("the routine is missing or was started already");
  // The routine is moved out of the shared object, so the script's handle stays valid but is left
  // empty, and a second start with it fails the check above. The script gets only the numeric id.
  return c.StartRoutine(std::move(*routine)).id;
}
void StopAllRoutines(Component& c) { c.StopAllRoutines(); }

// Vectors and quaternions are returned by value, so changing a field of the result does not move
// the transform; the changed value has to be assigned back through the setter.
Vector3 Position(Transform& t) { return t.Position(); }
void SetPosition(Transform& t, Vector3 v) { t.SetPosition(v); }
Vector3 LocalPosition(Transform& t) { return t.LocalPosition(); }
void SetLocalPosition(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
Quaternion Rotation(Transform& t) { return t.Rotation(); }
void SetRotation(Transform& t, Quaternion q) { t.SetRotation(q); }
Quaternion LocalRotation(Transform& t) { return t.LocalRotation(); }
void SetLocalRotation(Transform& t, Quaternion q) { t.SetLocalRotation(q); }
Vector3 EulerAngles(Transform& t) { return t.EulerAngles(); }
void SetEulerAngles(Transform& t, Vector3 v) { t.SetEulerAngles(v); }
Vector3 LocalEulerAngles(Transform& t) { return t.LocalEulerAngles(); }
void SetLocalEulerAngles(Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }
Vector3 LocalScale(Transform& t) { return t.LocalScale(); }
void SetLocalScale(Transform& t, Vector3 v) { t.SetLocalScale(v); }
Vector3 LossyScale(Transform& t) { return t.LossyScale(); }
Vector3 Forward(Transform& t) { return t.Forward(); }
Transform* Parent(Transform& t) { return t.Parent(); }
// The property setter drops the success flag of Transform::SetParent, so assigning the parent
// property cannot report a refusal. The SetParent method below does the same move and returns the
// flag.
void SetParentKeepWorld(Transform& t, Transform* parent) { t.SetParent(parent, true); }
bool SetParent(Transform& t, Transform* parent) { return t.SetParent(parent, true); }
// Only this form lets a script choose keepWorld; the one-argument method and the parent property
// both pass true.
bool SetParentWith(Transform& t, Transform* parent, bool keepWorld) { return t.SetParent(parent, keepWorld); }
int ChildCount(Transform& t) { return t.ChildCount(); }
Transform* GetChild(Transform& t, int index) { return t.Child(index); }
Transform* FindChild(Transform& t, std::string path) { return t.Find(path); }
int SiblingIndex(Transform& t) { return t.SiblingIndex(); }
void SetSiblingIndex(Transform& t, int index) { t.SetSiblingIndex(index); }
void SetAsFirstSibling(Transform& t) { t.SetAsFirstSibling(); }
void SetAsLastSibling(Transform& t) { t.SetAsLastSibling(); }

}  // namespace

// Routines have no members for scripts: they are made by the host and handed back to it, for
// example to a component's StartRoutine. The table is listed before ComponentTable, which refers
// to this type.
BindingTable RoutineTable() { return Class<engine::Routine>("Routine", true).NoCtor().Build(); }

// Overloads share one script name and must stay distinguishable by their arguments. Instantiate
// takes 1, 2, 3, 3 or 4 of them; the two forms with 3 differ in type, being (object, transform,
// bool) and (object, vector, quaternion). A new overload must not blur that difference.
BindingTable SceneObjectTable() {
  return Class<SceneObject>("SceneObject", true)
      .Base<engine::Object>()
      .CtorWith<&NewSceneObject>()
      .CtorWith<&NewNamedSceneObject>()
      .Property<&ObjectName, &SetObjectName>("name")
      .Property<&ActiveSelf>("activeSelf")
      .Property<&ActiveInHierarchy>("activeInHierarchy")
      .Method<&SetActive>("SetActive")
      .Property<&Tag, &SetTag>("tag")
      .Property<&Layer, &SetLayer>("layer")
      .Property<&ObjectTransform>("transform")
      .Method<&AddComponent>("AddComponent")
      .Method<&AddComponentOf>("AddComponent")
      .Method<&GetComponent>("GetComponent")
      .Method<&GetComponentOf>("GetComponent")
      .Method<&InstanceId>("GetInstanceID")
      .Static<&Find>("Find")
      .Static<&Instantiate>("Instantiate")
      .Static<&InstantiateUnder>("Instantiate")
      .Static<&InstantiateUnderKeeping>("Instantiate")
      .Static<&InstantiateAt>("Instantiate")
      .Static<&InstantiateAtUnder>("Instantiate")
      .Static<&DestroyObject>("Destroy")
      .Build();
}

// Components come into being through SceneObject's AddComponent, hence no constructor. InstanceId
// takes the engine::Object base, so the same function serves this table and the scene object's.
BindingTable ComponentTable() {
  return Class<Component>("Component", true)
      .Base<engine::Object>()
      .NoCtor()
      .Property<&Enabled, &SetEnabled>("enabled")
      .Property<&IsActiveAndEnabled>("isActiveAndEnabled")
      .Property<&ComponentObject>("sceneObject")
      .Property<&ComponentTransform>("transform")
      .Property<&ComponentName>("name")
      .Method<&InstanceId>("GetInstanceID")
      .Method<&StartRoutine>("StartRoutine")
      .Method<&StopAllRoutines>("StopAllRoutines")
      .Build();
}

// Transform builds on the Component table for members such as enabled and StartRoutine, so that
// table has to be installed first, as kOwnTables does. Properties given a getter alone, such as
// lossyScale and forward, cannot be assigned.
BindingTable TransformTable() {
  return Class<Transform>("Transform", true)
      .Base<Component>()
      .NoCtor()
      .Property<&Position, &SetPosition>("position")
      .Property<&LocalPosition, &SetLocalPosition>("localPosition")
      .Property<&Rotation, &SetRotation>("rotation")
      .Property<&LocalRotation, &SetLocalRotation>("localRotation")
      .Property<&EulerAngles, &SetEulerAngles>("eulerAngles")
      .Property<&LocalEulerAngles, &SetLocalEulerAngles>("localEulerAngles")
      .Property<&LocalScale, &SetLocalScale>("localScale")
      .Property<&LossyScale>("lossyScale")
      .Property<&Forward>("forward")
      .Property<&Parent, &SetParentKeepWorld>("parent")
      .Method<&SetParent>("SetParent")
      .Method<&SetParentWith>("SetParent")
      .Property<&ChildCount>("childCount")
      .Method<&GetChild>("GetChild")
      .Method<&FindChild>("Find")
      .Method<&SiblingIndex>("GetSiblingIndex")
      .Method<&SetSiblingIndex>("SetSiblingIndex")
      .Method<&SetAsFirstSibling>("SetAsFirstSibling")
      .Method<&SetAsLastSibling>("SetAsLastSibling")
      .Build();
}

}  // namespace binding::types
