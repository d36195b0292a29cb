#include "platform/engine/transform.h"

#include "platform/engine/scene_object.h"

namespace engine {
namespace {

float SafeDivide(float a, float b) { return b == 0 ? 0.0f : a / b; }

Vector3 DivideBy(Vector3 v, Vector3 s) {
  return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
}

}  // namespace

Transform* Transform::Parent() const {
  SceneObject* o = GetSceneObject();
  return o && o->Parent() ? o->Parent()->Transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  Transform* p = Parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* p = Parent();
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  return DivideBy(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vector3 Transform::Position() const {
  Transform* p = Parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = Parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  Transform* p = Parent();
  return p ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = Parent();
  localRotation_ = (p ? p->Rotation().Inverse() * world : world).Normalized();
}

Vector3 Transform::LossyScale() const {
  Transform* p = Parent();
  return p ? Vector3::Scale(p->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
  Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (worldSpace) {
    SetRotation(turn * Rotation());
  } else {
    localRotation_ = (localRotation_ * turn).Normalized();
  }
}

void Transform::Translate(Vector3 offset, bool worldSpace) {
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
