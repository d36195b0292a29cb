// QuorvExtention: search and handling of children.
#include "runtime/extensions/quorv_extention.h"

using engine::SceneObject;
using engine::Transform;
using extensions::Require;

namespace {

// Starts empty, and empty means that ClearAllChildren uses engine::Destroy.
QuorvExtention::PrefabReleaser& Releaser() {
  static QuorvExtention::PrefabReleaser releaser;
  return releaser;
}

}  // namespace

// The walk stops at the first match, so of several objects with the same name only the first
// visited is returned; null when none matches.
Transform* QuorvExtention::FindByName(Transform* node, std::string_view name) {
  Transform* found = nullptr;
  node->GetSceneObject()->WalkSubtree([&](SceneObject* o) {
    if (o->Name() != name) return SceneObject::WalkStep::Continue;
    found = o->Transform();
    return SceneObject::WalkStep::Stop;
  });
  return found;
}

Transform* QuorvExtention::FindChildByName(Transform* parent, std::string_view name) {
  return FindByName(Require(parent, "parent transform"), name);
}
Transform* QuorvExtention::FindChildByName(SceneObject* parent, std::string_view name) {
  return FindByName(Require(parent, "parent scene object")->Transform(), name);
}
// target is overwritten even on failure, when it becomes null.
bool QuorvExtention::FindChildByName(Transform* parent, std::string_view name, Transform*& target) {
  target = FindChildByName(parent, name);
  return target != nullptr;
}

// The search starts at parent itself, so this is also true when parent bears the name.
bool QuorvExtention::IsExistChild(Transform* parent, std::string_view childName) {
  return FindChildByName(parent, childName) != nullptr;
}
bool QuorvExtention::IsExistChild(SceneObject* parent, std::string_view childName) {
  return FindChildByName(parent, childName) != nullptr;
}
bool QuorvExtention::IsExistChild(Component* parent, std::string_view childName) {
  return FindChildByName(Require(parent, "parent component")->GetTransform(), childName) != nullptr;
}

void QuorvExtention::AddChild(Transform* child, Transform* parent) {
  Require(child, "child transform")->SetParent(Require(parent, "parent transform"), true);
  // The local values must be set after SetParent, which adjusts them to keep the world pose; set
  // earlier, they would be lost.
  child->SetLocalPosition(engine::Vector3::Zero());
  child->SetLocalScale(engine::Vector3::One());
  child->SetLocalEulerAngles(engine::Vector3::Zero());
}

void QuorvExtention::ClearAllChildren(Transform* parent) {
  Require(parent, "parent transform");
  // Counts down so that a releaser may detach the child at once. With three children, removing
  // index 0 first would shift the others and skip one; 2, 1, 0 stays valid.
  for (int i = parent->ChildCount() - 1; i >= 0; --i) {
    SceneObject* child = parent->Child(i)->GetSceneObject();
    if (Releaser()) {
      Releaser()(child);
    } else {
      engine::Destroy(child);
    }
  }
}

void QuorvExtention::HideAllChildren(Transform* parent) {
  Require(parent, "parent transform");
  for (int i = parent->ChildCount() - 1; i >= 0; --i) parent->Child(i)->GetSceneObject()->SetActive(false);
}

// An empty function brings back the default destruction.
void QuorvExtention::SetPrefabReleaser(PrefabReleaser releaser) { Releaser() = std::move(releaser); }
bool QuorvExtention::HasPrefabReleaser() { return static_cast<bool>(Releaser()); }
