#pragma once
// The script-visible member names of QuorvObjectExtends, one entry per name
// (overloads share their name). The binding registry counts one entry per
// name plus the constructor entry every bound type has.
#include <array>
#include <string_view>

namespace extensions {

inline constexpr std::array<std::string_view, 76> kQuorvObjectExtendsMembers = {
    // Scene objects and components.
    "IsNull", "GetInstanceIDEx", "GetComponentEx", "AddComponentEx", "GetOrAddComponent",
    "GetOrAddComponentEx", "GetComponentsInChildrenEx", "SetParent", "SetParentAndReset", "ResetPRS",
    "GetName", "SetName", "SetActive", "GetGameObject", "GetTransform", "GetTag", "RemoveAllChildren",
    // Transforms.
    "GetPosition", "SetPosition", "SetPositionX", "SetPositionY", "SetPositionZ", "SetPositionXY",
    "GetForward", "GetLocalPosition", "SetLocalPosition", "SetLocalPositionX", "SetLocalPositionY",
    "SetLocalPositionZ", "GetEulerAngles", "SetEulerAngles", "SetEulerAnglesX", "SetEulerAnglesY",
    "SetEulerAnglesZ", "GetLocalEulerAngles", "SetLocalEulerAngles", "SetLocalEulerAnglesX",
    "SetLocalEulerAnglesY", "SetLocalEulerAnglesZ", "GetScale", "GetLocalScale", "SetLocalScale",
    "SetLocalScaleX", "SetLocalScaleY", "SetLocalScaleZ", "SyncTrans", "TransDistance", "V3Distance",
    "Add3", "Sub3", "Add2", "Sub2", "Mul3", "Div3", "Mul2", "Div2", "SetActivePosition",
    "GetActivePosition",
    // UI rectangles and display.
    "GetRectTransformAnchoredPosition", "SetAnchorPosition", "SetAnchorPositionX", "SetAnchorPositionY",
    "GetRectTransformSizeDelta", "SetRectTransformSize", "SetRectTransformSizeX",
    "SetRectTransformSizeY", "GetRectTransformWidthHeight", "IsRectTransformContains",
    "ForceRebuildLayoutImmediate", "UpdateMaterialsMainColor", "UpdateMaterialsColor", "DOMove",
    "DOLocalMove", "DORotateQuaternion", "DORotate", "ResetAnimation"};

// Member names plus the constructor entry.
inline constexpr int kQuorvObjectExtendsBindingEntries = static_cast<int>(kQuorvObjectExtendsMembers.size()) + 1;
static_assert(kQuorvObjectExtendsBindingEntries == 77);

}  // namespace extensions
