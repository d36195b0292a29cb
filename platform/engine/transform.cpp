/*
 * Computes world placement from local values by walking the parent chain on each call, so the cost
 * grows with depth. World values being set are turned into local ones through the parent's
 * inverse. Points are mapped from the leaf up; inverse mapping, rotation and scale run from the
 * root down. Hierarchy calls go to the scene object, and a transform without one acts as a
 * childless root.
 */
#include "platform/engine/transform.h"

#include <vector>

#include "platform/engine/scene_object.h"

namespace engine {
namespace {

float SafeDivide(float a, float b) { return b == 0 ? 0.0f : a / b; }

Vector3 DivideBy(Vector3 v, Vector3 s) {
  return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
}

// Calls f(t) for each transform from the root down to `leaf`, without
// recursion (a scene graph may be thousands deep), in the order the
// recursive definitions combine them.
template <class F>
void FromRootDown(const Transform* leaf, F&& f) {
  // Chains of up to 32 transforms stay on the stack and need no allocation.
  constexpr size_t kInline = 32;
  const Transform* inlineChain[kInline];
  std::vector<const Transform*> longChain;
  size_t depth = 0;
  for (const Transform* t = leaf; t; t = t->Parent()) {
    if (depth < kInline) {
      inlineChain[depth] = t;
    } else {
      // Happens once, at the 33rd transform; from then on the vector holds the whole chain, leaf
      // first.
      if (longChain.empty()) longChain.assign(inlineChain, inlineChain + kInline);
      longChain.push_back(t);
    }
    ++depth;
  }
  const Transform* const* chain = longChain.empty() ? inlineChain : longChain.data();
  // The test comes before the decrement takes effect in the body, so the unsigned index runs from
  // depth - 1 to 0 without wrapping.
  for (size_t i = depth; i-- > 0;) f(*chain[i]);
}

}  // namespace

Transform* Transform::Parent() const {
  SceneObject* o = GetSceneObject();
  return o && o->Parent() ? o->Parent()->Transform() : nullptr;
}

// Each of these walks the parent chain in a loop rather than by recursion.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 point = local;
  for (const Transform* t = this; t; t = t->Parent()) {
    // Scale, then rotation, then offset. Unrotated, point (1, 0, 0) with scale 2 and position (5,
    // 0, 0) becomes (7, 0, 0); a parent at the origin with scale 3 makes it (21, 0, 0).
    point = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, point);
  }
  return point;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 point = world;
  FromRootDown(this, [&](const Transform& t) {
    // Undoes TransformPoint's steps in reverse, outermost parent first: 21 / 3 = 7, then (7 - 5) /
    // 2 = 1.
    point = DivideBy(t.localRotation_.Inverse() * (point - t.localPosition_), t.localScale_);
  });
  return point;
}

Vector3 Transform::Position() const {
  Transform* p = Parent();
  // The position is already in the parent's space, so this transform's own rotation and scale must
  // not be applied.
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = Parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  if (!Parent()) return localRotation_;
  bool first = true;
  Quaternion rotation;
  FromRootDown(this, [&](const Transform& t) {
    // The root's rotation is taken as it is, and each child multiplies on the right; quaternion
    // products depend on this order.
    rotation = first ? t.localRotation_ : rotation * t.localRotation_;
    first = false;
  });
  return rotation;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = Parent();
  // Solves parent * local = world for local. Normalizing keeps rounding errors from building up
  // over repeated turns.
  localRotation_ = (p ? p->Rotation().Inverse() * world : world).Normalized();
}

Vector3 Transform::LossyScale() const {
  if (!Parent()) return localScale_;
  bool first = true;
  Vector3 scale;
  FromRootDown(this, [&](const Transform& t) {
    scale = first ? t.localScale_ : Vector3::Scale(scale, t.localScale_);
    first = false;
  });
  return scale;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  // Each call solves against the parent alone, so neither disturbs the other's result.
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
  Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (worldSpace) {
    // A world turn multiplies on the left, a turn about the transform's own axes on the right.
    SetRotation(turn * Rotation());
  } else {
    localRotation_ = (localRotation_ * turn).Normalized();
  }
}

void Transform::Translate(Vector3 offset, bool worldSpace) {
  // A local offset is rotated but not scaled, so its length stays in world units.
  SetPosition(Position() + (worldSpace ? offset : TransformDirection(offset)));
}

Transform* Transform::Root() const {
  SceneObject* o = GetSceneObject();
  return o ? o->Root()->Transform() : const_cast<Transform*>(this);
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
  SceneObject* o = GetSceneObject();
  return o && o->SetParent(parent ? parent->GetSceneObject() : nullptr, keepWorld);
}

int Transform::ChildCount() const {
  SceneObject* o = GetSceneObject();
  return o ? o->ChildCount() : 0;
}

Transform* Transform::Child(int index) const {
  SceneObject* o = GetSceneObject();
  SceneObject* c = o ? o->Child(index) : nullptr;
  return c ? c->Transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  SceneObject* o = GetSceneObject();
  SceneObject* found = o ? o->FindByPath(path) : nullptr;
  return found ? found->Transform() : nullptr;
}

int Transform::SiblingIndex() const {
  SceneObject* o = GetSceneObject();
  return o ? o->SiblingIndex() : 0;
}

void Transform::SetSiblingIndex(int index) {
  if (SceneObject* o = GetSceneObject()) o->SetSiblingIndex(index);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetAsLastSibling() {
  if (SceneObject* o = GetSceneObject()) o->SetAsLastSibling();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  SceneObject* o = GetSceneObject();
  return o && ancestor && o->IsChildOf(ancestor->GetSceneObject());
}

}  // namespace engine
