#pragma once
// TransformExtensionOrigin: the scripts' older transform library. Every
// member takes the transform first and does not tolerate a missing one: a
// null or destroyed transform raises engine::DestroyedObjectError. The only
// arguments that may be missing are the ones the comments name (the parent
// of ResetParent, the filter and action of SetLayer, the layer tables, the
// transform of ParticleSystemLength and of the generic GetOrAddComponent).
//
// Setters that name some axes replace (set*) or add to (translate*) or
// multiply (scale*) those axes and keep the others.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_object.h"

namespace engine {
class ParticleSystem;
}  // namespace engine
#include "runtime/extensions/missing_object.h"
#include "runtime/extensions/quorv_object_extends.h"
#include "runtime/extensions/transform_extension_origin_members.h"

class TransformExtensionOrigin {
 public:
  TransformExtensionOrigin() = delete;

  using Transform = engine::Transform;
  using Vector3 = engine::Vector3;
  // Caller-owned layer save table: transform instance id -> layer.
  using LayerTable = std::map<int, int>;
  using NodeFilter = std::function<bool(Transform*)>;
  using NodeAction = std::function<void(Transform*)>;

  static constexpr auto kMemberNames = extensions::kTransformExtensionOriginMembers;

  // World position.
  static void setX(Transform* transform, float x);
  static void setY(Transform* transform, float y);
  static void setZ(Transform* transform, float z);
  static void setXY(Transform* transform, float x, float y);
  static void setYZ(Transform* transform, float y, float z);
  static void setXZ(Transform* transform, float x, float z);
  static void translateX(Transform* transform, float x);
  static void translateY(Transform* transform, float y);
  static void translateZ(Transform* transform, float z);
  static void translateXY(Transform* transform, float x, float y);
  static void translateXZ(Transform* transform, float x, float z);
  static void translateYZ(Transform* transform, float y, float z);
  static void resetPosition(Transform* transform);

  // Local position.
  static void setLocalX(Transform* transform, float x);
  static void setLocalY(Transform* transform, float y);
  static void setLocalZ(Transform* transform, float z);
  static void setLocalXY(Transform* transform, float x, float y);
  static void setLocalYZ(Transform* transform, float y, float z);
  static void setLocalXZ(Transform* transform, float x, float z);
  static void setLocajsw(Transform* transform, float x, float z);  // same as setLocalXZ
  static void translateLocal(Transform* transform, Vector3 direction);
  static void translateLocalX(Transform* transform, float x);
  static void translateLocalY(Transform* transform, float y);
  static void translateLocalZ(Transform* transform, float z);
  static void translateLocalXY(Transform* transform, float x, float y);
  static void translateLocalYZ(Transform* transform, float y, float z);
  static void translateLocajsw(Transform* transform, float x, float z);  // adds (x, 0, z)
  static void resetLocalPosition(Transform* transform);

  // Local scale.
  static void setScaleX(Transform* transform, float x);
  static void setScaleY(Transform* transform, float y);
  static void setScaleZ(Transform* transform, float z);
  static void setScaleXY(Transform* transform, float x, float y);
  static void setScaleYZ(Transform* transform, float y, float z);
  static void setScaleXZ(Transform* transform, float x, float z);
  static void setScaleXYZ(Transform* transform, float x, float y, float z);
  static void resetScale(Transform* transform);
  static void scaleX(Transform* transform, float x);
  static void scaleY(Transform* transform, float y);
  static void scaleZ(Transform* transform, float z);
  static void scaleXY(Transform* transform, float x, float y);
  static void scaleYZ(Transform* transform, float y, float z);
  static void scaleXZ(Transform* transform, float x, float z);
  static void scaleXYZ(Transform* transform, float x, float y, float z);
  static void flipX(Transform* transform);
  static void flipY(Transform* transform);
  static void flipZ(Transform* transform);
  static void flipXY(Transform* transform);
  static void flipYZ(Transform* transform);
  static void flipXZ(Transform* transform);
  static void flipXYZ(Transform* transform);
  // Absolute values of the three axes: undoes any flip.
  static void resetFilpXYZ(Transform* transform);

  // Rotation. The single-angle setters set the other two angles to 0.
  static void setRotation(Transform* transform, Vector3 angle);
  static void setRotationX(Transform* transform, float angle);
  static void setRotationY(Transform* transform, float angle);
  static void setRotationZ(Transform* transform, float angle);
  static void setLocalRotation(Transform* transform, float x, float y, float z);
  static void setLocalRotationX(Transform* transform, float angle);
  static void setLocalRotationY(Transform* transform, float angle);
  static void setLocalRotationZ(Transform* transform, float angle);
  // Turns further about the transform's own axis.
  static void rotateX(Transform* transform, float angle);
  static void rotateY(Transform* transform, float angle);
  static void rotateZ(Transform* transform, float angle);

  // Resets, in the orders their names have always had.
  static void ResetTransfrom(Transform* transform);  // position, scale, rotation (local)
  static void resetLocal(Transform* transform);      // position, rotation, scale (local)
  static void resetGlobal(Transform* transform);     // world position, world rotation, local scale
  // Re-parents under `parent` keeping the world pose (skipped when parent is
  // missing), then resets the local placement (local position `pos`).
  static void ResetParent(Transform* transform, Transform* parent);
  static void ResetParent(Transform* transform, Transform* parent, Vector3 pos);

  // Hierarchy.
  // Itself, then its descendants active in the hierarchy, parent first.
  static std::vector<Transform*> getChilds(Transform* transform);
  static std::string GetHierarchyPath(Transform* tran);
  static std::string getHierarchyPath(Transform* tran) { return GetHierarchyPath(tran); }

  // Layers; every walk covers the subtree, inactive objects included, each
  // node before its children.
  static void SetLayer(Transform* tran, std::string_view layerName);
  // Nodes passing `filter` (all when null) get `layer`, then `doSomething`.
  static void SetLayer(Transform* tran, int layer, const NodeFilter& filter, const NodeAction& doSomething);
  // Nodes on `ignoreLayer` keep it; their children are still visited.
  static void SetLayer(Transform* tran, int layer, int ignoreLayer);
  // Records each node's layer once (the first saved layer survives), then sets `layer`.
  static void SetLayerAndSaveDic(Transform* tran, int layer, LayerTable* layerDic);
  // Puts back every node that has an entry; entries stay.
  static void SetLayerByDic(Transform* tran, const LayerTable* layerDic);

  // Every renderer's scene object under tran (itself included, inactive
  // included) gets the named layer (-1 for an unknown name: refused by the engine).
  static void SetRenderLayer(Transform* tran, std::string_view layerName);

  // Disposal (end of frame).
  static void Dispose(Transform* trans);
  static void DisposeChildren(Transform* tran);

  // Particle effects. The play length in seconds: the longest GetDuration
  // (loops allowed) of the particle systems under trans that are active and
  // emitting; 0 when none, or for a missing transform.
  static float ParticleSystemLength(Transform* trans);
  // 0 when the emission is off or the system loops and allowLoop is false;
  // else max start delay + duration + max start lifetime.
  static float GetDuration(engine::ParticleSystem* particle, bool allowLoop);

  // Host code: GetOrAddComponent of the transform's scene object; null for a missing transform.
  template <class T>
  static T* GetOrAddComponent(Transform* tran) {
    if (extensions::IsMissing(tran)) return nullptr;
    return QuorvObjectExtends::GetOrAddComponent<T>(tran->GetSceneObject());
  }
};
