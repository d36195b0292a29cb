// QuorvObjectExtends: transform members and the float arithmetic helpers.
#include <cmath>

#include "runtime/extensions/quorv_object_extends.h"

using engine::Component;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using extensions::IsMissing;
using extensions::Require;

namespace {

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

// The transform a form acts on; nullptr when the target is missing.
Transform* Tr(SceneObject* go) { return IsMissing(go) ? nullptr : go->Transform(); }
// IsMissing is asked first, because GetTransform runs on the component itself. The helpers below
// test only for nullptr, so a form has to pass its target through Tr or make the same check
// itself, as the Transform* forms of SetActivePosition do.
Transform* Tr(Component* com) { return IsMissing(com) ? nullptr : com->GetTransform(); }

// Shared body of the getters. The caller's three floats are assigned in every case: a missing
// target yields 0, 0, 0, which the caller cannot tell from a real zero. For a scale getter that
// means size 0, not 1.
void Read(Transform* t, Getter get, float& x, float& y, float& z) {
  Vector3 v = t ? (t->*get)() : Vector3::Zero();
  x = v.x;
  y = v.y;
  z = v.z;
}

// Used where all three components are given, so nothing has to be read first. A null transform
// makes the call do nothing, which is how the setters tolerate a missing target.
void Write(Transform* t, Setter set, Vector3 v) {
  if (t) (t->*set)(v);
}

// Reads the whole vector back, replaces what `edit` changes, writes it all.
template <class Edit>
void Change(Transform* t, Getter get, Setter set, Edit edit) {
  if (!t) return;
  // `edit` works on a local copy, so its changes reach the transform only through the setter
  // below. `get` and `set` must name the same property: a world getter paired with a local setter
  // would store world coordinates as parent-relative ones and disturb the untouched axes too.
  Vector3 v = (t->*get)();
  edit(v);
  (t->*set)(v);
}

// With either end missing nothing is copied at all. Position and rotation are matched in world
// space but scale in local space, so world sizes can differ when the parents are scaled
// differently: a source of local scale 1 under a parent scaled by 2 gives an unparented target
// scale 1, half the source's world size.
void Sync(Transform* target, Transform* by) {
  if (!target || !by) return;
  target->SetPosition(by->Position());
  target->SetRotation(by->Rotation());
  target->SetLocalScale(by->LocalScale());
}

// Hides or shows by shifting local x, leaving y and z alone: zero adds kHideOffset, any other
// value subtracts it. The threshold tests keep repeated calls from stacking the shift, as long as
// a shifted x lands above the threshold and an unshifted one stays below it. With made-up values
// of 100 for the threshold and 500 for the offset, x = 5 hides to 505, a second hide leaves 505,
// and showing gives 5 again.
void MoveByOffset(Transform* t, int value) {
  if (!t) return;
  Vector3 p = t->LocalPosition();
  if (value != 0) {
    if (p.x > QuorvObjectExtends::kHiddenThreshold) p.x -= QuorvObjectExtends::kHideOffset;
    else return;
  } else {
    // An x at or above the threshold is not shifted again. An x exactly on the threshold is
    // therefore changed by neither branch.
    if (p.x < QuorvObjectExtends::kHiddenThreshold) p.x += QuorvObjectExtends::kHideOffset;
    else return;
  }
  t->SetLocalPosition(p);
}

// True means shifted away, not shown. The strict comparison matches the test MoveByOffset makes
// before showing, so whenever this is true a non-zero value will shift the object back. A missing
// transform gives false.
bool HiddenByOffset(Transform* t) { return t && t->LocalPosition().x > QuorvObjectExtends::kHiddenThreshold; }

// Getter and setter pairs for Read, Write and Change. Take both from the same pair, since the two
// pointer types are the same for every property and the compiler will not notice a mix of world
// and local.
const Getter kPos = &Transform::Position;
const Setter kSetPos = &Transform::SetPosition;
const Getter kLocalPos = &Transform::LocalPosition;
const Setter kSetLocalPos = &Transform::SetLocalPosition;
const Getter kEuler = &Transform::EulerAngles;
const Setter kSetEuler = &Transform::SetEulerAngles;
const Getter kLocalEuler = &Transform::LocalEulerAngles;
const Setter kSetLocalEuler = &Transform::SetLocalEulerAngles;
const Getter kLocalScale = &Transform::LocalScale;
const Setter kSetLocalScale = &Transform::SetLocalScale;

}  // namespace

// World position.
void QuorvObjectExtends::GetPosition(SceneObject* go, float& x, float& y, float& z) { Read(Tr(go), kPos, x, y, z); }
void QuorvObjectExtends::GetPosition(Component* com, float& x, float& y, float& z) { Read(Tr(com), kPos, x, y, z); }
void QuorvObjectExtends::SetPosition(SceneObject* go, float x, float y, float z) { Write(Tr(go), kSetPos, {x, y, z}); }
void QuorvObjectExtends::SetPosition(Component* com, float x, float y, float z) { Write(Tr(com), kSetPos, {x, y, z}); }
// Goes through Change so that y and z are written back as read: at (1, 2, 3), x = 9 gives (9, 2,
// 3). The lambda may capture by reference because Change runs it before this call returns.
void QuorvObjectExtends::SetPositionX(SceneObject* go, float x) { Change(Tr(go), kPos, kSetPos, [&](Vector3& v) { v.x = x; }); }
void QuorvObjectExtends::SetPositionX(Component* com, float x) { Change(Tr(com), kPos, kSetPos, [&](Vector3& v) { v.x = x; }); }
void QuorvObjectExtends::SetPositionY(SceneObject* go, float y) { Change(Tr(go), kPos, kSetPos, [&](Vector3& v) { v.y = y; }); }
void QuorvObjectExtends::SetPositionY(Component* com, float y) { Change(Tr(com), kPos, kSetPos, [&](Vector3& v) { v.y = y; }); }
void QuorvObjectExtends::SetPositionZ(SceneObject* go, float z) { Change(Tr(go), kPos, kSetPos, [&](Vector3& v) { v.z = z; }); }
void QuorvObjectExtends::SetPositionZ(Component* com, float z) { Change(Tr(com), kPos, kSetPos, [&](Vector3& v) { v.z = z; }); }
// Sets both axes with one read and one write, where SetPositionX followed by SetPositionY would do
// two of each.
void QuorvObjectExtends::SetPositionXY(SceneObject* go, float x, float y) {
  Change(Tr(go), kPos, kSetPos, [&](Vector3& v) { v.x = x; v.y = y; });
}
void QuorvObjectExtends::SetPositionXY(Component* com, float x, float y) {
  Change(Tr(com), kPos, kSetPos, [&](Vector3& v) { v.x = x; v.y = y; });
}
// A missing target gives (0, 0, 0), which has no direction, so a caller that divides by the
// vector's length has to allow for it.
void QuorvObjectExtends::GetForward(SceneObject* go, float& x, float& y, float& z) {
  Read(Tr(go), &Transform::Forward, x, y, z);
}
void QuorvObjectExtends::GetForward(Component* com, float& x, float& y, float& z) {
  Read(Tr(com), &Transform::Forward, x, y, z);
}

// Local position.
void QuorvObjectExtends::GetLocalPosition(SceneObject* go, float& x, float& y, float& z) { Read(Tr(go), kLocalPos, x, y, z); }
void QuorvObjectExtends::GetLocalPosition(Component* com, float& x, float& y, float& z) { Read(Tr(com), kLocalPos, x, y, z); }
void QuorvObjectExtends::SetLocalPosition(SceneObject* go, float x, float y, float z) { Write(Tr(go), kSetLocalPos, {x, y, z}); }
void QuorvObjectExtends::SetLocalPosition(Component* com, float x, float y, float z) { Write(Tr(com), kSetLocalPos, {x, y, z}); }
// Keeps the local y and z. The object moves along the parent's x axis, which is not the world x
// axis once the parent is turned.
void QuorvObjectExtends::SetLocalPositionX(SceneObject* go, float x) { Change(Tr(go), kLocalPos, kSetLocalPos, [&](Vector3& v) { v.x = x; }); }
void QuorvObjectExtends::SetLocalPositionX(Component* com, float x) { Change(Tr(com), kLocalPos, kSetLocalPos, [&](Vector3& v) { v.x = x; }); }
void QuorvObjectExtends::SetLocalPositionY(SceneObject* go, float y) { Change(Tr(go), kLocalPos, kSetLocalPos, [&](Vector3& v) { v.y = y; }); }
void QuorvObjectExtends::SetLocalPositionY(Component* com, float y) { Change(Tr(com), kLocalPos, kSetLocalPos, [&](Vector3& v) { v.y = y; }); }
void QuorvObjectExtends::SetLocalPositionZ(SceneObject* go, float z) { Change(Tr(go), kLocalPos, kSetLocalPos, [&](Vector3& v) { v.z = z; }); }
void QuorvObjectExtends::SetLocalPositionZ(Component* com, float z) { Change(Tr(com), kLocalPos, kSetLocalPos, [&](Vector3& v) { v.z = z; }); }

// World rotation angles; single-axis setters keep the other two as the
// engine reads them back (normalised to [0, 360)).
void QuorvObjectExtends::GetEulerAngles(SceneObject* go, float& x, float& y, float& z) { Read(Tr(go), kEuler, x, y, z); }
void QuorvObjectExtends::GetEulerAngles(Component* com, float& x, float& y, float& z) { Read(Tr(com), kEuler, x, y, z); }
void QuorvObjectExtends::SetEulerAngles(SceneObject* go, float x, float y, float z) { Write(Tr(go), kSetEuler, {x, y, z}); }
void QuorvObjectExtends::SetEulerAngles(Component* com, float x, float y, float z) { Write(Tr(com), kSetEuler, {x, y, z}); }
void QuorvObjectExtends::SetEulerAnglesX(SceneObject* go, float x) { Change(Tr(go), kEuler, kSetEuler, [&](Vector3& v) { v.x = x; }); }
void QuorvObjectExtends::SetEulerAnglesX(Component* com, float x) { Change(Tr(com), kEuler, kSetEuler, [&](Vector3& v) { v.x = x; }); }
// The kept angles come from the engine, not from what was last set: an x set to -10 reads back as
// 350, so setting y to 90 then writes 350 for x, the same angle in another form.
void QuorvObjectExtends::SetEulerAnglesY(SceneObject* go, float y) { Change(Tr(go), kEuler, kSetEuler, [&](Vector3& v) { v.y = y; }); }
void QuorvObjectExtends::SetEulerAnglesY(Component* com, float y) { Change(Tr(com), kEuler, kSetEuler, [&](Vector3& v) { v.y = y; }); }
void QuorvObjectExtends::SetEulerAnglesZ(SceneObject* go, float z) { Change(Tr(go), kEuler, kSetEuler, [&](Vector3& v) { v.z = z; }); }
void QuorvObjectExtends::SetEulerAnglesZ(Component* com, float z) { Change(Tr(com), kEuler, kSetEuler, [&](Vector3& v) { v.z = z; }); }

// Local rotation angles.
void QuorvObjectExtends::GetLocalEulerAngles(SceneObject* go, float& x, float& y, float& z) { Read(Tr(go), kLocalEuler, x, y, z); }
void QuorvObjectExtends::GetLocalEulerAngles(Component* com, float& x, float& y, float& z) { Read(Tr(com), kLocalEuler, x, y, z); }
void QuorvObjectExtends::SetLocalEulerAngles(SceneObject* go, float x, float y, float z) { Write(Tr(go), kSetLocalEuler, {x, y, z}); }
void QuorvObjectExtends::SetLocalEulerAngles(Component* com, float x, float y, float z) { Write(Tr(com), kSetLocalEuler, {x, y, z}); }
// Keeps the other two local angles by reading them first, unlike setLocalRotationX in
// TransformExtensionOrigin, which sets them to zero.
void QuorvObjectExtends::SetLocalEulerAnglesX(SceneObject* go, float x) { Change(Tr(go), kLocalEuler, kSetLocalEuler, [&](Vector3& v) { v.x = x; }); }
void QuorvObjectExtends::SetLocalEulerAnglesX(Component* com, float x) { Change(Tr(com), kLocalEuler, kSetLocalEuler, [&](Vector3& v) { v.x = x; }); }
void QuorvObjectExtends::SetLocalEulerAnglesY(SceneObject* go, float y) { Change(Tr(go), kLocalEuler, kSetLocalEuler, [&](Vector3& v) { v.y = y; }); }
void QuorvObjectExtends::SetLocalEulerAnglesY(Component* com, float y) { Change(Tr(com), kLocalEuler, kSetLocalEuler, [&](Vector3& v) { v.y = y; }); }
void QuorvObjectExtends::SetLocalEulerAnglesZ(SceneObject* go, float z) { Change(Tr(go), kLocalEuler, kSetLocalEuler, [&](Vector3& v) { v.z = z; }); }
void QuorvObjectExtends::SetLocalEulerAnglesZ(Component* com, float z) { Change(Tr(com), kLocalEuler, kSetLocalEuler, [&](Vector3& v) { v.z = z; }); }

// Scales.
void QuorvObjectExtends::GetScale(SceneObject* go, float& x, float& y, float& z) { Read(Tr(go), &Transform::LossyScale, x, y, z); }
// Reads LossyScale, not the LocalScale that the setters below write, so a value given to
// SetLocalScale need not read back the same here.
void QuorvObjectExtends::GetScale(Component* com, float& x, float& y, float& z) { Read(Tr(com), &Transform::LossyScale, x, y, z); }
void QuorvObjectExtends::GetLocalScale(SceneObject* go, float& x, float& y, float& z) { Read(Tr(go), kLocalScale, x, y, z); }
void QuorvObjectExtends::GetLocalScale(Component* com, float& x, float& y, float& z) { Read(Tr(com), kLocalScale, x, y, z); }
void QuorvObjectExtends::SetLocalScale(SceneObject* go, float x, float y, float z) { Write(Tr(go), kSetLocalScale, {x, y, z}); }
void QuorvObjectExtends::SetLocalScale(Component* com, float x, float y, float z) { Write(Tr(com), kSetLocalScale, {x, y, z}); }
// One size goes to all three axes, so earlier proportions are lost: (1, 2, 1) with size 3 becomes
// (3, 3, 3), not (3, 6, 3).
void QuorvObjectExtends::SetLocalScale(SceneObject* go, float size) { Write(Tr(go), kSetLocalScale, {size, size, size}); }
void QuorvObjectExtends::SetLocalScale(Component* com, float size) { Write(Tr(com), kSetLocalScale, {size, size, size}); }
void QuorvObjectExtends::SetLocalScaleX(SceneObject* go, float x) { Change(Tr(go), kLocalScale, kSetLocalScale, [&](Vector3& v) { v.x = x; }); }
void QuorvObjectExtends::SetLocalScaleX(Component* com, float x) { Change(Tr(com), kLocalScale, kSetLocalScale, [&](Vector3& v) { v.x = x; }); }
void QuorvObjectExtends::SetLocalScaleY(SceneObject* go, float y) { Change(Tr(go), kLocalScale, kSetLocalScale, [&](Vector3& v) { v.y = y; }); }
void QuorvObjectExtends::SetLocalScaleY(Component* com, float y) { Change(Tr(com), kLocalScale, kSetLocalScale, [&](Vector3& v) { v.y = y; }); }
void QuorvObjectExtends::SetLocalScaleZ(SceneObject* go, float z) { Change(Tr(go), kLocalScale, kSetLocalScale, [&](Vector3& v) { v.z = z; }); }
void QuorvObjectExtends::SetLocalScaleZ(Component* com, float z) { Change(Tr(com), kLocalScale, kSetLocalScale, [&](Vector3& v) { v.z = z; }); }

// Copying placements.
void QuorvObjectExtends::SyncTrans(SceneObject* target, SceneObject* by) { Sync(Tr(target), Tr(by)); }
void QuorvObjectExtends::SyncTrans(SceneObject* target, Component* by) { Sync(Tr(target), Tr(by)); }
void QuorvObjectExtends::SyncTrans(Component* target, SceneObject* by) { Sync(Tr(target), Tr(by)); }
void QuorvObjectExtends::SyncTrans(Component* target, Component* by) { Sync(Tr(target), Tr(by)); }

// World-space distance. It uses Require instead of Tr, so a missing transform is not replaced by
// the origin as in GetPosition. The source is checked and read before the target.
float QuorvObjectExtends::TransDistance(Transform* src, Transform* target) {
  Vector3 a = Require(src, "transform")->Position();
  Vector3 b = Require(target, "target transform")->Position();
  return V3Distance(a.x, a.y, a.z, b.x, b.y, b.z);
}
float QuorvObjectExtends::TransDistance(Transform* src, float x, float y, float z) {
  Vector3 a = Require(src, "transform")->Position();
  return V3Distance(a.x, a.y, a.z, x, y, z);
}

// Arithmetic on separate floats.
float QuorvObjectExtends::V3Distance(float x1, float y1, float z1, float x2, float y2, float z2) {
  // The differences are squared, so swapping the two points gives the same result. From (0, 0, 0)
  // to (3, 4, 0) this is sqrt(9 + 16) = 5. A difference beyond about 1.8e19 exceeds the float
  // range when squared, and the distance becomes infinity.
  float dx = x1 - x2, dy = y1 - y2, dz = z1 - z2;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
void QuorvObjectExtends::Add3(float x1, float y1, float z1, float x2, float y2, float z2, float& outX, float& outY, float& outZ) {
  // Inputs are taken by value, so an output may be the same variable as an input, as when adding
  // to a position in place. The same holds for the helpers down to Div2.
  outX = x1 + x2;
  outY = y1 + y2;
  outZ = z1 + z2;
}
void QuorvObjectExtends::Sub3(float x1, float y1, float z1, float x2, float y2, float z2, float& outX, float& outY, float& outZ) {
  outX = x1 - x2;
  outY = y1 - y2;
  outZ = z1 - z2;
}
void QuorvObjectExtends::Add2(float x1, float y1, float x2, float y2, float& outX, float& outY) {
  outX = x1 + x2;
  outY = y1 + y2;
}
void QuorvObjectExtends::Sub2(float x1, float y1, float x2, float y2, float& outX, float& outY) {
  outX = x1 - x2;
  outY = y1 - y2;
}
void QuorvObjectExtends::Mul3(float x1, float y1, float z1, float d, float& outX, float& outY, float& outZ) {
  outX = x1 * d;
  outY = y1 * d;
  outZ = z1 * d;
}
void QuorvObjectExtends::Div3(float x1, float y1, float z1, float d, float& outX, float& outY, float& outZ) {
  // The divisor is used as given. With IEEE floats a zero d raises no error but gives infinity, or
  // NaN where the component is 0 too.
  outX = x1 / d;
  outY = y1 / d;
  outZ = z1 / d;
}
void QuorvObjectExtends::Mul2(float x1, float y1, float d, float& outX, float& outY) {
  outX = x1 * d;
  outY = y1 * d;
}
void QuorvObjectExtends::Div2(float x1, float y1, float d, float& outX, float& outY) {
  outX = x1 / d;
  outY = y1 / d;
}
void QuorvObjectExtends::Mul2(float x1, float y1, float x2, float y2, float& outX, float& outY) {
  // A per-component product, not a dot product: (2, 3) with (4, 5) gives (8, 15).
  outX = x1 * x2;
  outY = y1 * y2;
}
void QuorvObjectExtends::Div2(float x1, float y1, float x2, float y2, float& outX, float& outY) {
  outX = x1 / x2;
  outY = y1 / y2;
}

// Hiding by offset.
void QuorvObjectExtends::SetActivePosition(Transform* tran, int value) { MoveByOffset(IsMissing(tran) ? nullptr : tran, value); }
void QuorvObjectExtends::SetActivePosition(SceneObject* go, int value) { MoveByOffset(Tr(go), value); }
void QuorvObjectExtends::SetActivePosition(Component* com, int value) { MoveByOffset(Tr(com), value); }
bool QuorvObjectExtends::GetActivePosition(Transform* tran, int) { return HiddenByOffset(IsMissing(tran) ? nullptr : tran); }
// Worked out from the current local x on each call. No flag is kept, so moving the object across
// the threshold with SetLocalPositionX changes the answer as well.
bool QuorvObjectExtends::GetActivePosition(SceneObject* go, int) { return HiddenByOffset(Tr(go)); }
bool QuorvObjectExtends::GetActivePosition(Component* com, int) { return HiddenByOffset(Tr(com)); }
