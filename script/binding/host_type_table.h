/*
 * A compile-time checklist of bindable types, held as constant data with no functions and no
 * run-time state. Each row pairs a type's script name with its expected entry count, its subsystem
 * number and its progress, and two constants beside the table give the totals the rows must add up
 * to. Adding, removing or resizing a row therefore means changing those totals in the same edit.
 * The rows are grouped by ascending subsystem, from 1 to 5, and every one of them is currently
 * Bound.
 */
#pragma once
// The host's own types that scripts reach, with the number of binding
// entries each has (constructor included; one per member name; one per
// field direction) and the subsystem it belongs to.
//
// A type is Pending until its layer lands and its binding table is declared;
// the registry test then holds the table to this count. Moving a type to
// Bound is part of binding it.
#include <array>
#include <string_view>

namespace binding {

// Bound comes first and so has the value 0, which makes it the state of any value-initialised row.
// A new type that is still waiting for its table has to say Pending explicitly.
enum class TypeState { Bound, Pending };

// An aggregate filled by position, so reordering the fields would break the rows below or change
// their meaning: entries and subsystem are both int, and swapping them would still compile.
struct HostTypeRow {
  // Views a string literal, which lives as long as the program, so the row owns nothing. A
  // namespaced type is written in full with its dots, as in VQ.SDK.SdkMgr.
  std::string_view type;
  // Overloads sharing one name add 1 together, while a field that can be both read and written
  // adds 2. A type with a constructor, one such field and one method with three overloads would
  // have 1 + 2 + 1 = 4.
  int entries;
  // The numbers match the group headings inside the table.
  int subsystem;
  // Tells whether the count is already held against a declared table or only announced.
  TypeState state;
};

// The array's size, so it must equal the number of rows: 9 + 7 + 10 + 52 + 20 = 98 over the five
// subsystems. One row too many fails to compile, but one too few compiles and leaves a last row
// with an empty name, 0 entries and the state Bound.
inline constexpr int kHostTypeCount = 98;
// The sum of the entries column. By subsystem it is 265 + 128 + 129 + 518 + 239 = 1279. The
// compiler does not tie it to the rows here, so a changed count needs the same change in this
// number.
inline constexpr int kHostEntryCount = 1279;

// The outer braces open the std::array and the inner ones its built-in array, which lets each row
// be a plain braced list. Being inline constexpr, the table is one object shared by all the
// sources that include it and can be read in constant expressions.
inline constexpr std::array<HostTypeRow, kHostTypeCount> kHostTypeTable = {{
    // Subsystem 1.
    {"Log", 22, 1, TypeState::Bound},
    {"MessageManager", 4, 1, TypeState::Bound},
    {"PlayerPrefsEx", 11, 1, TypeState::Bound},
    {"QuorvObjectExtends", 77, 1, TypeState::Bound},
    {"QuorvExtention", 53, 1, TypeState::Bound},
    {"TransformExtensionOrigin", 78, 1, TypeState::Bound},
    {"QuorvObjectExtends_Ex", 12, 1, TypeState::Bound},
    {"GzipCompression", 3, 1, TypeState::Bound},
    {"LZWCompression", 5, 1, TypeState::Bound},
    // Subsystem 2.
    {"WebRequestMgr", 11, 2, TypeState::Bound},
    {"GameFramework.CoreSystem.LoadRequest", 18, 2, TypeState::Bound},
    {"AAHelper.ResourceMgr", 19, 2, TypeState::Bound},
    {"Panel_LoadingHotupdate", 32, 2, TypeState::Bound},
    {"ResMgr", 18, 2, TypeState::Bound},
    {"AssetsUpdateConfig", 16, 2, TypeState::Bound},
    {"AssetsUpdateMgr", 14, 2, TypeState::Bound},
    // Subsystem 3.
    {"GameLauncher", 11, 3, TypeState::Bound},
    {"JsBehaviour", 32, 3, TypeState::Bound},
    {"JsAnimatorEvent", 2, 3, TypeState::Bound},
    {"JsNode", 15, 3, TypeState::Bound},
    {"JsNodeSprite", 4, 3, TypeState::Bound},
    {"UiPropertyItem", 31, 3, TypeState::Bound},
    {"UIVariables", 5, 3, TypeState::Bound},
    {"AppController", 13, 3, TypeState::Bound},
    {"Mgrs", 12, 3, TypeState::Bound},
    {"JSCall", 4, 3, TypeState::Bound},
    // Subsystem 4.
    {"AutoTranslate", 7, 4, TypeState::Bound},
    {"LangInfo", 10, 4, TypeState::Bound},
    {"LanguageManager", 16, 4, TypeState::Bound},
    {"OrderOffset", 8, 4, TypeState::Bound},
    {"OrderOffsetDynamic", 4, 4, TypeState::Bound},
    {"WalkRegion", 2, 4, TypeState::Bound},
    {"WalkRegionDetector", 6, 4, TypeState::Bound},
    {"PolygonDraw", 14, 4, TypeState::Bound},
    {"TextAlign", 8, 4, TypeState::Bound},
    {"TextTypeWriter", 8, 4, TypeState::Bound},
    {"HyperlinkText", 4, 4, TypeState::Bound},
    {"TextTipManager", 15, 4, TypeState::Bound},
    {"ButtonEx", 19, 4, TypeState::Bound},
    {"ButtonLongPress", 29, 4, TypeState::Bound},
    {"DropList", 23, 4, TypeState::Bound},
    {"TabGroup", 12, 4, TypeState::Bound},
    {"IUIGroup", 20, 4, TypeState::Bound},
    {"UICheckBoxGroup", 13, 4, TypeState::Bound},
    {"UIToggleButton", 32, 4, TypeState::Bound},
    {"UIScrollView", 8, 4, TypeState::Bound},
    {"CircularScrollView.UICircularScrollView", 27, 4, TypeState::Bound},
    {"ScratchCardUI", 16, 4, TypeState::Bound},
    {"ClickThrough", 4, 4, TypeState::Bound},
    {"UIFollow3D", 12, 4, TypeState::Bound},
    {"NumberTextComponent", 8, 4, TypeState::Bound},
    {"StateControlActive", 8, 4, TypeState::Bound},
    {"ImageEx", 4, 4, TypeState::Bound},
    {"InputfieldEx", 2, 4, TypeState::Bound},
    {"KeyboardHandle", 1, 4, TypeState::Bound},
    {"VideoPlayerController", 4, 4, TypeState::Bound},
    {"NavComponent", 23, 4, TypeState::Bound},
    {"CommonAnim_ButtonClick", 7, 4, TypeState::Bound},
    {"CommonAnim_ImageScale", 1, 4, TypeState::Bound},
    {"CommonAnim_NumberChange", 7, 4, TypeState::Bound},
    {"CommonAnim_PanelScale", 9, 4, TypeState::Bound},
    {"CommonAnim_ScaleTip_Sync", 15, 4, TypeState::Bound},
    {"CommonAnim_ShakeTip", 15, 4, TypeState::Bound},
    {"UIItemCommon", 6, 4, TypeState::Bound},
    {"TweenUtil", 6, 4, TypeState::Bound},
    {"EffectTime", 5, 4, TypeState::Bound},
    {"AnimationEx", 7, 4, TypeState::Bound},
    {"MouseSimulator", 2, 4, TypeState::Bound},
    {"NotClickCheck", 6, 4, TypeState::Bound},
    {"CameraMgr", 5, 4, TypeState::Bound},
    {"AnimationCurveAsset", 3, 4, TypeState::Bound},
    {"ArgsBinder", 9, 4, TypeState::Bound},
    {"DestroySelf", 3, 4, TypeState::Bound},
    {"LocationVisibleState", 9, 4, TypeState::Bound},
    {"OnCollisionEvent", 10, 4, TypeState::Bound},
    {"RandomPoint", 9, 4, TypeState::Bound},
    {"SeatComponent", 1, 4, TypeState::Bound},
    {"RedDotManager", 16, 4, TypeState::Bound},
    // Subsystem 5.
    {"VQ.SDK.SdkMgr", 14, 5, TypeState::Bound},
    {"VQ.SDK.MessageDefine", 61, 5, TypeState::Bound},
    {"VQ.SDK.SdkParamBase", 5, 5, TypeState::Bound},
    {"VQ.SDK.SdkParam", 3, 5, TypeState::Bound},
    {"VQ.SDK.SdkRequestData", 7, 5, TypeState::Bound},
    {"VQ.SDK.SDKData", 11, 5, TypeState::Bound},
    {"VQ.SDK.Send_InitData", 17, 5, TypeState::Bound},
    {"VQ.SDK.Send_SaveCloudObject", 5, 5, TypeState::Bound},
    {"VQ.SDK.Request_Common_OneString", 3, 5, TypeState::Bound},
    {"VQ.SDK.Request_GetCloudObject", 5, 5, TypeState::Bound},
    {"VQ.SDK.Request_GetTimeStamp", 3, 5, TypeState::Bound},
    {"VQ.SDK.Request_MapData_StringString", 3, 5, TypeState::Bound},
    {"VQ.SDK.Request_WordFilterResult", 7, 5, TypeState::Bound},
    {"VQ.SDK.MidasPayRequestParam", 17, 5, TypeState::Bound},
    {"VQ.SDK.OpenCustomerServiceConversationParam", 11, 5, TypeState::Bound},
    {"VQ.SDK.SdkAdapterBase", 5, 5, TypeState::Bound},
    {"QuorvToAndroid", 34, 5, TypeState::Bound},
    {"AndroidBridgeMgr", 7, 5, TypeState::Bound},
    {"HttpUtil", 10, 5, TypeState::Bound},
    {"ScreenCaptureMgr", 11, 5, TypeState::Bound},
}};

}  // namespace binding
