/*
 * Holds the name list that TransformExtensionOrigin exposes as kMemberNames and derives the number
 * of binding entries from its length. The names are plain text with no link to the functions, so a
 * member added to or removed from the class has to be changed here by hand.
 */
#pragma once
// The script-visible member names of TransformExtensionOrigin (overloads
// share a name; the host-only generic GetOrAddComponent is not among them).
// The binding registry counts these plus the constructor entry.
#include <array>
#include <string_view>

namespace extensions {

// The size is written out: a name beyond the 77th does not compile, while a missing one leaves an
// empty view at the end and size() stays 77.
inline constexpr std::array<std::string_view, 77> kTransformExtensionOriginMembers = {
    "setX", "setY", "setZ", "setXY", "setYZ", "setXZ",
    "translateX", "translateY", "translateZ", "translateXY", "translateXZ", "translateYZ",
    "resetPosition",
    "setLocalX", "setLocalY", "setLocalZ", "setLocalXY", "setLocalYZ", "setLocalXZ", "setLocajsw",
    "translateLocal", "translateLocalX", "translateLocalY", "translateLocalZ", "translateLocalXY",
    "translateLocalYZ", "translateLocajsw", "resetLocalPosition",
    "setScaleX", "setScaleY", "setScaleZ", "setScaleXY", "setScaleYZ", "setScaleXZ", "setScaleXYZ",
    "resetScale",
    "scaleX", "scaleY", "scaleZ", "scaleXY", "scaleYZ", "scaleXZ", "scaleXYZ",
    "flipX", "flipY", "flipZ", "flipXY", "flipYZ", "flipXZ", "flipXYZ", "resetFilpXYZ",
    "setRotation", "setRotationX", "setRotationY", "setRotationZ",
    "setLocalRotation", "setLocalRotationX", "setLocalRotationY", "setLocalRotationZ",
    "rotateX", "rotateY", "rotateZ",
    "ResetTransfrom", "resetLocal", "resetGlobal", "ResetParent",
    "getChilds", "GetHierarchyPath", "getHierarchyPath",
    "SetLayer", "SetLayerAndSaveDic", "SetLayerByDic", "SetRenderLayer",
    "Dispose", "DisposeChildren", "ParticleSystemLength", "GetDuration"};

inline constexpr int kTransformExtensionOriginBindingEntries =
    static_cast<int>(kTransformExtensionOriginMembers.size()) + 1;
// Compares the declared size, 77 + 1 = 78, so changing the array's length means changing this
// number too.
static_assert(kTransformExtensionOriginBindingEntries == 78);

}  // namespace extensions
