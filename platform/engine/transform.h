#pragma once
// The placement of a scene object: local position, rotation and scale
// relative to the parent, and the world values derived from the chain of
// parents. World values are computed on demand (no cache to go stale).
//
// World composition: world point = parent's TransformPoint(localPosition +
// localRotation * (localScale * p)). LossyScale() multiplies the local scales
// up the chain and ignores the skew a rotated non-uniform parent would cause.
// A zero scale component maps back to 0 in the inverse operations.
//
// Rotations follow the Euler convention of math.h.
#include <memory>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() : Component(StepMask::None) {}

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 LossyScale() const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  // Local space of this transform <-> world space.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

  // Turns by Euler angles about this transform's own axes (worldSpace false)
  // or about the world axes.
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void Translate(Vector3 offset, bool worldSpace = false);

  // The hierarchy, seen through transforms.
  Transform* Parent() const;
  Transform* Root() const;
  bool SetParent(Transform* parent, bool keepWorld = true);
  int ChildCount() const;
  Transform* Child(int index) const;
  Transform* Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;

  // For cloning: a new, unattached transform of the same kind, and a copy of
  // another transform's local placement (a kind's own data included).
  virtual std::unique_ptr<Transform> NewOfSameKind() const { return std::make_unique<Transform>(); }
  virtual void CopyPlacementFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
  }
  // After a move under a new parent: the other's local placement again (a UI
  // rectangle keeps the other's anchored position in its new parent area).
  virtual void KeepLocalPlacementOf(const Transform& other) { localPosition_ = other.localPosition_; }

 private:
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
