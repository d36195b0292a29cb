// Declares the widgets' and scene behaviours' tables when the program
// starts. The library's users link this file through its anchor symbol (see
// CMakeLists.txt): nothing else refers to it.
#include "script/binding/bind_widgets_support.h"
#include "script/binding/registry.h"

extern "C" {
extern const int tavrin_binding_widget_tables;
const int tavrin_binding_widget_tables = 1;
}

namespace binding::widgets {
namespace {

using TableMaker = BindingTable (*)();
// Bases before the types built on them.
constexpr TableMaker kTables[] = {
    &CameraMgrTable,   &AnimationCurveAssetTable, &ArgsBinderTable,      &DestroySelfTable,
    &LocationVisibleStateTable, &OnCollisionEventTable, &RandomPointTable, &SeatComponentTable,
    &RedDotManagerTable, &ToggleEventTable,       &IUIGroupTable,        &UICheckBoxGroupTable,
    &UIToggleButtonTable, &UIScrollViewTable,     &DropListTable,        &TabGroupTable,
    &LangInfoTable,       &LanguageManagerTable,  &AutoTranslateTable,  &ButtonExTable,
    &ButtonLongPressTable,
    &OrderOffsetTable,    &OrderOffsetDynamicTable, &WalkRegionTable,    &WalkRegionDetectorTable,
    &NavComponentTable,   &TextTipManagerTable,
    &ButtonClickTable,    &ImageScaleTable,       &NumberChangeTable,    &PanelScaleTable,
    &ScaleTipSyncTable,   &ShakeTipTable,         &UIItemCommonTable,    &TweenUtilTable,
    &EffectTimeTable,     &AnimationExTable,
    &UICircularScrollViewTable,
    &ScratchCardUITable, &ClickThroughTable,
    &MouseSimulatorTable, &NotClickCheckTable,
    &UIFollow3DTable,     &NumberTextComponentTable, &StateControlActiveTable, &ImageExTable,
    &InputfieldExTable,   &KeyboardHandleTable,   &VideoPlayerControllerTable,
};

const bool kDeclared = [] {
  for (TableMaker make : kTables) Registry::Add(make());
  return true;
}();

}  // namespace
}  // namespace binding::widgets
