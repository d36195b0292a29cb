// The loading and download-confirmation panel as scripts see it: the
// framework root it talks to, its scene-set parts and the finish callback
// (the component itself is placed in the first scene, not made).
//
// The table declares itself when the program starts; the library's users
// link this file through its anchor symbol (see CMakeLists.txt).
#include "boot/panel_loading_hotupdate.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert_callback.h"
#include "script/binding/convert_media.h"
#include "script/binding/registry.h"

extern "C" {
extern const int tavrin_binding_loading_panel_tables;
const int tavrin_binding_loading_panel_tables = 1;
}

namespace binding::loading_panel_tables {
namespace {

BindingTable PanelLoadingHotupdateTable() {
  using P = Panel_LoadingHotupdate;
  return Class<P>("Panel_LoadingHotupdate")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&P::GetArchitecture>("GetArchitecture")
      .Field<&P::LoadingText>("LoadingText")
      .Field<&P::ProgressFront>("ProgressFront")
      .Field<&P::ProgressBar>("ProgressBar")
      .Field<&P::txtUID>("txtUID")
      .Field<&P::txtVersion>("txtVersion")
      .Field<&P::panel_hotUpdateConfirm>("panel_hotUpdateConfirm")
      .Field<&P::txtHotUpdateTip>("txtHotUpdateTip")
      .Field<&P::txtTitle>("txtTitle")
      .Field<&P::btnExit>("btnExit")
      .Field<&P::txtExit>("txtExit")
      .Field<&P::btnStart>("btnStart")
      .Field<&P::txtStart>("txtStart")
      .Field<&P::LogoInfos>("LogoInfos")
      .Field<&P::FontList>("FontList")
      .Field<&P::onFinish>("onFinish")
      .Build();
}

const bool kDeclared = [] {
  Registry::Add(PanelLoadingHotupdateTable());
  return true;
}();

}  // namespace
}  // namespace binding::loading_panel_tables
