// TransformExtensionOrigin: positions, scales, rotations and resets.
#include <cmath>

#include "runtime/extensions/transform_extension_origin.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The gate for each operation in this file: the transform is required here, where the
// QuorvObjectExtends setters quietly skip a missing one.
Transform* T(Transform* t) { return extensions::Require(t, "transform"); }

// Reads the world position, lets `edit` change a local copy and stores it. The check happens in
// the first statement, which is why the write can use t directly; keep that read first.
template <class Edit>
void EditPosition(Transform* t, Edit edit) {
  Vector3 v = T(t)->Position();
  edit(v);
  t->SetPosition(v);
}
// The same cycle as EditPosition on the parent-relative position.
template <class Edit>
void EditLocalPosition(Transform* t, Edit edit) {
  Vector3 v = T(t)->LocalPosition();
  edit(v);
  t->SetLocalPosition(v);
}
// The same cycle on the local scale, used both by the setters that replace a factor and by those
// that multiply it.
template <class Edit>
void EditScale(Transform* t, Edit edit) {
  Vector3 v = T(t)->LocalScale();
  edit(v);
  t->SetLocalScale(v);
}

// Does not check t, so callers must have passed it through T first. The three values are relative
// to the parent.
void ResetLocalPlacement(Transform* t, Vector3 pos) {
  t->SetLocalPosition(pos);
  t->SetLocalRotation(Quaternion::Identity());
  t->SetLocalScale(Vector3::One());
}

}  // namespace

using TEO = TransformExtensionOrigin;

void TEO::setX(Transform* t, float x) { EditPosition(t, [&](Vector3& v) { v.x = x; }); }
void TEO::setY(Transform* t, float y) { EditPosition(t, [&](Vector3& v) { v.y = y; }); }
void TEO::setZ(Transform* t, float z) { EditPosition(t, [&](Vector3& v) { v.z = z; }); }
void TEO::setXY(Transform* t, float x, float y) { EditPosition(t, [&](Vector3& v) { v.x = x; v.y = y; }); }
void TEO::setYZ(Transform* t, float y, float z) { EditPosition(t, [&](Vector3& v) { v.y = y; v.z = z; }); }
void TEO::setXZ(Transform* t, float x, float z) { EditPosition(t, [&](Vector3& v) { v.x = x; v.z = z; }); }
// Adds along the world axes, whatever way the object is turned: at (1, 2, 3), x = 5 gives (6, 2,
// 3).
void TEO::translateX(Transform* t, float x) { EditPosition(t, [&](Vector3& v) { v += Vector3{x, 0, 0}; }); }
void TEO::translateY(Transform* t, float y) { EditPosition(t, [&](Vector3& v) { v += Vector3{0, y, 0}; }); }
void TEO::translateZ(Transform* t, float z) { EditPosition(t, [&](Vector3& v) { v += Vector3{0, 0, z}; }); }
void TEO::translateXY(Transform* t, float x, float y) { EditPosition(t, [&](Vector3& v) { v += Vector3{x, y, 0}; }); }
void TEO::translateXZ(Transform* t, float x, float z) { EditPosition(t, [&](Vector3& v) { v += Vector3{x, 0, z}; }); }
void TEO::translateYZ(Transform* t, float y, float z) { EditPosition(t, [&](Vector3& v) { v += Vector3{0, y, z}; }); }
void TEO::resetPosition(Transform* t) { T(t)->SetPosition(Vector3::Zero()); }

void TEO::setLocalX(Transform* t, float x) { EditLocalPosition(t, [&](Vector3& v) { v.x = x; }); }
void TEO::setLocalY(Transform* t, float y) { EditLocalPosition(t, [&](Vector3& v) { v.y = y; }); }
void TEO::setLocalZ(Transform* t, float z) { EditLocalPosition(t, [&](Vector3& v) { v.z = z; }); }
void TEO::setLocalXY(Transform* t, float x, float y) { EditLocalPosition(t, [&](Vector3& v) { v.x = x; v.y = y; }); }
void TEO::setLocalYZ(Transform* t, float y, float z) { EditLocalPosition(t, [&](Vector3& v) { v.y = y; v.z = z; }); }
void TEO::setLocalXZ(Transform* t, float x, float z) { EditLocalPosition(t, [&](Vector3& v) { v.x = x; v.z = z; }); }
// Another name for setLocalXZ, so a change there applies here too.
void TEO::setLocajsw(Transform* t, float x, float z) { setLocalXZ(t, x, z); }
// The offset is added to the parent-relative position, so it follows the parent's axes and not the
// object's own rotation. The translateLocal forms below pass 0 for the axes they leave alone.
void TEO::translateLocal(Transform* t, Vector3 d) { EditLocalPosition(t, [&](Vector3& v) { v += d; }); }
void TEO::translateLocalX(Transform* t, float x) { translateLocal(t, {x, 0, 0}); }
void TEO::translateLocalY(Transform* t, float y) { translateLocal(t, {0, y, 0}); }
void TEO::translateLocalZ(Transform* t, float z) { translateLocal(t, {0, 0, z}); }
void TEO::translateLocalXY(Transform* t, float x, float y) { translateLocal(t, {x, y, 0}); }
void TEO::translateLocalYZ(Transform* t, float y, float z) { translateLocal(t, {0, y, z}); }
void TEO::translateLocajsw(Transform* t, float x, float z) { translateLocal(t, {x, 0, z}); }
void TEO::resetLocalPosition(Transform* t) { T(t)->SetLocalPosition(Vector3::Zero()); }

void TEO::setScaleX(Transform* t, float x) { EditScale(t, [&](Vector3& v) { v.x = x; }); }
void TEO::setScaleY(Transform* t, float y) { EditScale(t, [&](Vector3& v) { v.y = y; }); }
void TEO::setScaleZ(Transform* t, float z) { EditScale(t, [&](Vector3& v) { v.z = z; }); }
void TEO::setScaleXY(Transform* t, float x, float y) { EditScale(t, [&](Vector3& v) { v.x = x; v.y = y; }); }
void TEO::setScaleYZ(Transform* t, float y, float z) { EditScale(t, [&](Vector3& v) { v.y = y; v.z = z; }); }
void TEO::setScaleXZ(Transform* t, float x, float z) { EditScale(t, [&](Vector3& v) { v.x = x; v.z = z; }); }
// All three factors are given, so the scale is written without reading the old one.
void TEO::setScaleXYZ(Transform* t, float x, float y, float z) { T(t)->SetLocalScale({x, y, z}); }
void TEO::resetScale(Transform* t) { T(t)->SetLocalScale(Vector3::One()); }
// Multiplies the current factor, where setScaleX replaces it: at x scale 2, a value of 3 gives 6.
// A factor that is already 0 stays 0.
void TEO::scaleX(Transform* t, float x) { EditScale(t, [&](Vector3& v) { v.x *= x; }); }
void TEO::scaleY(Transform* t, float y) { EditScale(t, [&](Vector3& v) { v.y *= y; }); }
void TEO::scaleZ(Transform* t, float z) { EditScale(t, [&](Vector3& v) { v.z *= z; }); }
void TEO::scaleXY(Transform* t, float x, float y) { EditScale(t, [&](Vector3& v) { v.x *= x; v.y *= y; }); }
void TEO::scaleYZ(Transform* t, float y, float z) { EditScale(t, [&](Vector3& v) { v.y *= y; v.z *= z; }); }
void TEO::scaleXZ(Transform* t, float x, float z) { EditScale(t, [&](Vector3& v) { v.x *= x; v.z *= z; }); }
void TEO::scaleXYZ(Transform* t, float x, float y, float z) { EditScale(t, [&](Vector3& v) { v = Vector3::Scale(v, {x, y, z}); }); }
// Negates the x scale and keeps its size, so a second call restores it: 2, then -2, then 2.
void TEO::flipX(Transform* t) { scaleX(t, -1); }
void TEO::flipY(Transform* t) { scaleY(t, -1); }
void TEO::flipZ(Transform* t) { scaleZ(t, -1); }
void TEO::flipXY(Transform* t) { scaleXY(t, -1, -1); }
void TEO::flipYZ(Transform* t) { scaleYZ(t, -1, -1); }
void TEO::flipXZ(Transform* t) { scaleXZ(t, -1, -1); }
void TEO::flipXYZ(Transform* t) { scaleXYZ(t, -1, -1, -1); }
// Drops the signs but keeps the sizes: (-2, 3, -1) becomes (2, 3, 1). This differs from
// resetScale, which sets each axis to 1.
void TEO::resetFilpXYZ(Transform* t) {
  EditScale(t, [](Vector3& v) { v = {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; });
}

void TEO::setRotation(Transform* t, Vector3 angle) { T(t)->SetEulerAngles(angle); }
// Sets the other two angles to 0 instead of keeping them: (10, 20, 30) with angle 45 becomes (45,
// 0, 0). SetEulerAnglesX in QuorvObjectExtends keeps them.
void TEO::setRotationX(Transform* t, float angle) { setRotation(t, {angle, 0, 0}); }
void TEO::setRotationY(Transform* t, float angle) { setRotation(t, {0, angle, 0}); }
void TEO::setRotationZ(Transform* t, float angle) { setRotation(t, {0, 0, angle}); }
void TEO::setLocalRotation(Transform* t, float x, float y, float z) { T(t)->SetLocalEulerAngles({x, y, z}); }
void TEO::setLocalRotationX(Transform* t, float angle) { setLocalRotation(t, angle, 0, 0); }
void TEO::setLocalRotationY(Transform* t, float angle) { setLocalRotation(t, 0, angle, 0); }
void TEO::setLocalRotationZ(Transform* t, float angle) { setLocalRotation(t, 0, 0, angle); }
// Goes through Rotate, a turn by the given angle, and does not write the angles outright as
// setRotationX does.
void TEO::rotateX(Transform* t, float angle) { T(t)->Rotate({angle, 0, 0}, false); }
void TEO::rotateY(Transform* t, float angle) { T(t)->Rotate({0, angle, 0}, false); }
void TEO::rotateZ(Transform* t, float angle) { T(t)->Rotate({0, 0, angle}, false); }

// Ends with the same three local values as resetLocal, only written in a different order.
void TEO::ResetTransfrom(Transform* t) {
  T(t)->SetLocalPosition(Vector3::Zero());
  t->SetLocalScale(Vector3::One());
  t->SetLocalRotation(Quaternion::Identity());
}
void TEO::resetLocal(Transform* t) { ResetLocalPlacement(T(t), Vector3::Zero()); }
// Position and rotation are reset in world space but scale in local space, so under a parent
// scaled by 2 the object still ends up at twice its natural size.
void TEO::resetGlobal(Transform* t) {
  T(t)->SetPosition(Vector3::Zero());
  t->SetRotation(Quaternion::Identity());
  t->SetLocalScale(Vector3::One());
}
void TEO::ResetParent(Transform* t, Transform* parent) { ResetParent(t, parent, Vector3::Zero()); }
void TEO::ResetParent(Transform* t, Transform* parent, Vector3 pos) {
  // Checked on its own line because SetParent may be skipped and ResetLocalPlacement does no check
  // of its own.
  T(t);
  // A missing parent does not detach the object: it keeps its present parent and is only reset
  // under it. Parenting must come before the reset, since local values count from the parent, and
  // the reset overwrites whatever local placement SetParent leaves.
  if (!extensions::IsMissing(parent)) t->SetParent(parent, true);
  ResetLocalPlacement(t, pos);
}
