#pragma once
// Scene objects: named nodes of the scene tree that carry components.
//
// Every scene object has a transform (always its first component), a tag,
// a layer 0..31, its own active flag and an effective one (active in the
// hierarchy = its own flag and every ancestor's). Children are ordered; the
// sibling index is the position among them. Roots are owned by the engine and
// belong to a scene, named by a scene id that the scene services assign
// (new roots get NewRootSceneId()).
//
// Activation: when objects become active in the hierarchy their components get
// OnCreate (first time) and OnEnable; when they stop, OnDisable, and the
// routines of their components stop. Flags of the whole affected subtree are
// updated first, then the callbacks run parent before children, components in
// the order they were added.
//
// Destruction of a scene object (DestroyImmediate, or Destroy at frame end):
//   1. the subtree is marked as dying: it can no longer gain children or
//      components, and nothing in it can be re-parented;
//   2. OnDisable for every enabled, active component, parent before children;
//   3. the routines of all its components stop;
//   4. children before their parent: each component's OnDestroy (if its
//      OnCreate ran) in the order added, then the object's destroy listeners
//      in the order registered, then the object and its components read as
//      destroyed;
//   5. the subtree leaves its parent (or the root list).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {

class Transform;

// The table of 32 layer names. Layer 0 is "Default" and layer 5 "UI"; the
// others start unnamed and are named by the application.
class LayerNames {
 public:
  static constexpr int kCount = 32;
  static const std::string& Name(int layer);  // "" when unnamed or out of range
  static int IndexOf(std::string_view name);  // -1 when unknown
  static void Set(int layer, std::string name);
  // The bit mask of the named layers; unknown names add nothing.
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  static void Reset();
};

class SceneObject final : public Object {
 public:
  // A new active scene object: a child of parent, or a root in the scene that
  // NewRootSceneId() names. TTransform lets later layers use a transform kind
  // of their own.
  template <class TTransform = engine::Transform>
  static SceneObject* Create(std::string name = "New Object", SceneObject* parent = nullptr);

  ~SceneObject() override;

  // Tag, default "Untagged".
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  int Layer() const { return layer_; }
  void SetLayer(int layer);  // outside 0..31: logged, unchanged

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Being torn down (or torn down already).
  bool IsDying() const { return dying_; }

  engine::Transform* Transform() const { return transform_; }
  engine::Transform* GetTransform() const { return transform_; }

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  SceneObject* Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;  // nullptr when out of range
  std::vector<SceneObject*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped into range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Re-parents (nullptr makes it a root of its scene). keepWorld keeps the
  // world position, rotation and (approximately) scale; otherwise the local
  // values are kept. Refused and logged for a cycle or a dying object/parent.
  bool SetParent(SceneObject* parent, bool keepWorld = true);
  bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too
  // First direct child of that name.
  SceneObject* FindChild(std::string_view name) const;
  // Descends by "a/b/c" from this object; nullptr when a step is missing.
  SceneObject* FindByPath(std::string_view path) const;

  // How a subtree walk goes on after visiting an object.
  enum class WalkStep { Continue, SkipChildren, Stop };
  // Visits this object and then its descendants, each before its children,
  // children in order, with a loop rather than recursion (a scene graph may
  // be thousands of levels deep). visit(SceneObject*) answers a WalkStep;
  // false when a visit stopped the walk.
  template <class Visit>
  bool WalkSubtree(Visit&& visit) const;

  // Scene membership (of the root). Scene services move roots between scenes.
  int SceneId() const;
  void MoveToScene(int sceneId);  // roots only
  static int NewRootSceneId();
  static void SetNewRootSceneId(int sceneId);
  // All roots of all scenes, in order.
  static std::vector<SceneObject*> Roots();

  // Components. Matching is by dynamic_cast, so a derived component matches
  // its base type. "Include inactive" false skips objects that are not active
  // in the hierarchy (this object included).
  template <class T, class... Args>
  T* Add(Args&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  std::vector<T*> GetAll() const;
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetInParents(bool includeInactive = false) const;
  std::vector<Component*> Components() const;
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component* ComponentAt(int index) const;

  // Called once while the object is being destroyed (step 4 above).
  int AddDestroyListener(std::function<void()> listener);
  void RemoveDestroyListener(int id);

 protected:
  void DestroyNow() override;

 private:
  friend class Component;
  friend class Transform;
  friend struct Cloner;

  explicit SceneObject(std::string name);
  static SceneObject* CreateWith(std::string name, SceneObject* parent,
                                 std::unique_ptr<engine::Transform> transform);
  // Takes ownership; runs OnCreate / OnEnable as the object's state allows.
  // Refused (logged, nullptr) on a dying object.
  Component* Attach(std::unique_ptr<Component> component);
  void Detach(Component* component);  // hands its memory to the frame-end release
  // Updates the effective flags under this object and refreshes the components
  // of every object whose flag changed.
  void PropagateActive();
  void CollectSubtree(std::vector<SceneObject*>& out);
  std::unique_ptr<SceneObject> TakeFromParent();
  void PlaceUnder(SceneObject* parent, std::unique_ptr<SceneObject> self);

  template <class T>
  T* FindInChildren(bool includeInactive) const;
  template <class T>
  void CollectInChildren(bool includeInactive, std::vector<T*>& out) const;

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dying_ = false;
  int sceneId_ = 0;
  SceneObject* parent_ = nullptr;
  engine::Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::pair<int, std::function<void()>>> destroyListeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine

#include "platform/engine/transform.h"

namespace engine {

template <class TTransform>
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  static_assert(std::is_base_of_v<engine::Transform, TTransform>);
  return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
}

template <class T, class... Args>
T* SceneObject::Add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "Add takes a component type");
  static_assert(!std::is_base_of_v<engine::Transform, T>, "an object has exactly one transform");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  return Attach(std::move(owned)) ? raw : nullptr;
}

template <class T>
T* SceneObject::Get() const {
  for (const auto& c : components_) {
    if (c->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetAll() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class Visit>
bool SceneObject::WalkSubtree(Visit&& visit) const {
  std::vector<SceneObject*> pending{const_cast<SceneObject*>(this)};
  while (!pending.empty()) {
    SceneObject* o = pending.back();
    pending.pop_back();
    const WalkStep step = visit(o);
    if (step == WalkStep::Stop) return false;
    if (step == WalkStep::SkipChildren) continue;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) pending.push_back(it->get());
  }
  return true;
}

template <class T>
T* SceneObject::FindInChildren(bool includeInactive) const {
  T* found = nullptr;
  WalkSubtree([&](SceneObject* o) {
    if (!includeInactive && !o->activeInHierarchy_) return WalkStep::SkipChildren;
    found = o->template Get<T>();
    return found ? WalkStep::Stop : WalkStep::Continue;
  });
  return found;
}

template <class T>
T* SceneObject::GetInChildren(bool includeInactive) const {
  return FindInChildren<T>(includeInactive);
}

template <class T>
void SceneObject::CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
  WalkSubtree([&](SceneObject* o) {
    if (!includeInactive && !o->activeInHierarchy_) return WalkStep::SkipChildren;
    for (const auto& c : o->components_) {
      if (c->IsDestroyed()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return WalkStep::Continue;
  });
}

template <class T>
std::vector<T*> SceneObject::GetAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren<T>(includeInactive, out);
  return out;
}

template <class T>
T* SceneObject::GetInParents(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* t = o->template Get<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::Get() const {
  return owner_ ? owner_->template Get<T>() : nullptr;
}

}  // namespace engine
