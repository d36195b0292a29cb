#pragma once
// The script-visible member names of QuorvExtention (overloads share a name;
// the host-only generic FindComponentByName is not among them). The binding
// registry counts these plus the constructor entry.
#include <array>
#include <string_view>

namespace extensions {

inline constexpr std::array<std::string_view, 52> kQuorvExtentionMembers = {
    // Null tests.
    "IsGameObjectNull", "IsTransformNull", "IsComponentNull", "IsObjectNull",
    // Picking, navigation and coordinates.
    "GetWorldPosByScenePos", "Raycast", "GetNavMeshRandomPos", "GetNavMeshRandomPosByArea",
    "WorldToRectPos", "ScreenToRectPos", "SetNavMeshAgent2dDestination", "SetNavMeshAgent2dPosition",
    "CalNav2dPath", "SamplePosition", "CheckMove",
    // Numbers, bits, time and identifiers.
    "IntToBytesStr", "BitAndOperation", "BitOrOperation", "BitXorOperation", "BitNotOperation",
    "LeftShift", "RightShift", "CheckState", "UpdateState", "GetSystemTime", "GetSystemMilliTime",
    "SecondToHHMMSS", "GenerateUUID", "GetRandomGuid", "GetMD5", "FormatString", "IndexForward",
    "IndexBack", "CursorToIndex",
    // Children and components.
    "FindChildByName", "IsExistChild", "AddChild", "ClearAllChildren", "HideAllChildren",
    "AddEventTrigger",
    // Delays and tweens.
    "FreezeFrame", "AddDelayAction", "RemoveDelayAction", "To_Vector3_Transform_Move",
    "To_Vector3_Transform_Scale", "To_Vector2_RectTransfrom_Move",
    // Pointer-event hand-over.
    "PassClickEvent", "PassPointerDownEvent", "PassPointerUpEvent", "PassPointerExitEvent",
    "PassEndDragEvent", "PassBeginDragEvent"};

inline constexpr int kQuorvExtentionBindingEntries = static_cast<int>(kQuorvExtentionMembers.size()) + 1;
static_assert(kQuorvExtentionBindingEntries == 53);

}  // namespace extensions
