/*
 * Clones a subtree in two passes. CopyTree first creates every object and component, recording
 * original-to-copy pairs; CopyState then fills placements and fields, when the map can already
 * resolve references to any copied object. The result is an inactive root, which each Instantiate
 * overload puts under its parent, places, and only then activates.
 */
#include "platform/engine/clone.h"

#include <utility>
#include <vector>

#include "platform/engine/component_registry.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/transform.h"

namespace engine {

struct Cloner {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> components;
  std::vector<std::pair<const Transform*, Transform*>> transforms;

  // The copy of `root` and its subtree, each object before its children and
  // children in order, by a loop (a scene graph may be thousands deep).
  SceneObject* CopyTree(const SceneObject* root) {
    SceneObject* top = nullptr;
    // Each entry pairs an original with the copy that will be its parent, which exists by the time
    // the entry is pushed.
    std::vector<std::pair<const SceneObject*, SceneObject*>> pending{{root, nullptr}};
    while (!pending.empty()) {
      auto [from, parent] = pending.back();
      pending.pop_back();
      SceneObject* to = CopyObject(from, parent);
      if (!top) top = to;
      // The last entry pushed is popped first, so children A, B, C are pushed as C, B, A and
      // copied as A, B, C. A child being destroyed is skipped together with its subtree.
      for (auto it = from->children_.rbegin(); it != from->children_.rend(); ++it) {
        if (!(*it)->IsDestroyed() && !(*it)->IsDying()) pending.emplace_back(it->get(), to);
      }
    }
    return top;
  }

  // One object: its flags and components, not its children.
  SceneObject* CopyObject(const SceneObject* from, SceneObject* parent) {
    SceneObject* to = SceneObject::CreateWith(from->Name(), parent, from->Transform()->NewOfSameKind());
    // The root is switched off before anything else is added; children keep
    // their own flags under it.
    to->SetActive(parent ? from->ActiveSelf() : false);
    to->SetTag(from->Tag());
    to->layer_ = from->Layer();
    map.Add(from, to);
    map.Add(from->Transform(), to->Transform());
    transforms.emplace_back(from->Transform(), to->Transform());
    for (const auto& c : from->components_) {
      // The transform was already made with the object and is paired above; adding it here would
      // give the object a second one.
      if (c.get() == from->transform_ || c->IsDestroyed()) continue;
      Component* copy = ComponentRegistry::AddCopy(*c, *to);
      if (!copy) {
        EngineLog::Error("clone of \"" + from->Name() + "\": a component of an unregistered type has no copy and is left out");
        continue;
      }
      map.Add(c.get(), copy);
      components.emplace_back(c.get(), copy);
    }
    return to;
  }

  // Must run after CopyTree has returned: a field on the first object may refer to the last child,
  // whose copy has to be in the map by then.
  void CopyState() {
    for (auto& [from, to] : transforms) to->CopyPlacementFrom(*from);
    for (auto& [from, to] : components) ComponentRegistry::CopyFields(*from, *to, map);
  }
};

namespace {

bool Usable(const SceneObject* original) {
  if (!original || original->IsDestroyed() || original->IsDying()) {
    EngineLog::Error("can't clone a scene object that is missing or being destroyed");
    return false;
  }
  return true;
}

// Scale in the parent's space that gives the wanted lossy scale.
Vector3 LocalScaleFor(Vector3 lossy, const SceneObject* parent) {
  Vector3 ps = parent ? parent->Transform()->LossyScale() : Vector3::One();
  // A world scale of 6 under a parent scale of 2 gives 3. An axis on which the parent has scale 0
  // gives 0 instead of a division by zero.
  auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {divide(lossy.x, ps.x), divide(lossy.y, ps.y), divide(lossy.z, ps.z)};
}

}  // namespace

// Does not check the original; both callers run Usable first.
SceneObject* detail::CloneInactive(const SceneObject* original) {
  Cloner cloner;
  SceneObject* root = cloner.CopyTree(original);
  cloner.CopyState();
  return root;
}

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent, bool keepWorld) {
  if (!Usable(original)) return nullptr;
  SceneObject* root = detail::CloneInactive(original);
  Transform* from = original->Transform();
  Transform* to = root->Transform();
  const bool world = keepWorld || !parent;
  // The copy is complete by now, so a refused parent would leave it behind as a stray root unless
  // it is destroyed here.
  if (parent && !root->SetParent(parent, false)) {
    DestroyImmediate(root);
    return nullptr;
  }
  if (!world) {
    to->KeepLocalPlacementOf(*from);
  } else {
    // World values are set after parenting because the local values behind them depend on the new
    // parent. Scale goes through the local value, worked out from the parent's lossy scale.
    to->SetPosition(from->Position());
    to->SetRotation(from->Rotation());
    to->SetLocalScale(LocalScaleFor(from->LossyScale(), parent));
  }
  // Activation comes last, so OnCreate and OnEnable see the final parent, placement and fields.
  root->SetActive(original->ActiveSelf());
  return root;
}

SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation, SceneObject* parent) {
  if (!Usable(original)) return nullptr;
  SceneObject* root = detail::CloneInactive(original);
  if (parent && !root->SetParent(parent, false)) {
    DestroyImmediate(root);
    return nullptr;
  }
  // Only position and rotation are given in world space; no scale is worked out here, unlike in
  // the overload above.
  root->Transform()->SetPositionAndRotation(position, rotation);
  root->SetActive(original->ActiveSelf());
  return root;
}

}  // namespace engine
