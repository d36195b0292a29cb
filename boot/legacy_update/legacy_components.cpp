/*
 * Tells the component registry how to build the updater's three components by name and which of
 * their values a description may set. The configuration's values go to static strings through a
 * setter of their own, the panel's go straight to its members.
 */
#include "boot/legacy_update/legacy_components.h"

#include "boot/legacy_update/assets_update_config.h"
#include "boot/legacy_update/assets_update_mgr.h"
#include "boot/legacy_update/panel_asset_check.h"
#include "platform/engine/component_registry.h"

namespace legacy_update {
namespace {

using engine::ReadField;

// A static setting of the updater written from a description.
std::function<void(AssetsUpdateConfig&, const nlohmann::json&)> Setting(std::string* setting) {
  // The component passed in is ignored: the pointer leads to a static string, so the value written
  // last holds for the whole program.
  return [setting](AssetsUpdateConfig&, const nlohmann::json& v) { *setting = ReadField<std::string>(v); };
}

}  // namespace

void RegisterComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<AssetsUpdateConfig>("AssetsUpdateConfig")
      .Field("ResUrlIndexUrl", Setting(&AssetsUpdateConfig::ResUrlIndexUrl))
      .Field("Appversion", Setting(&AssetsUpdateConfig::Appversion));
  // Has no fields, so a description sets none of its values by name.
  ComponentRegistry::Register<AssetsUpdateMgr>("AssetsUpdateMgr");
  using P = Panel_AssetCheck;
  // The keys repeat the members' spelling, "ColorNomal" included; changing one changes the name
  // that descriptions must use.
  ComponentRegistry::Register<P>("Panel_AssetCheck")
      .Field("ImgBar", &P::ImgBar)
      .Field("TxtTip", &P::TxtTip)
      .Field("Text_bad_net_tip", &P::Text_bad_net_tip)
      .Field("TextDownLoadInfo", &P::TextDownLoadInfo)
      .Field("TextDownPercent", &P::TextDownPercent)
      .Field("carAnim", &P::carAnim)
      .Field("ColorNomal", &P::ColorNomal)
      .Field("ColorWrong", &P::ColorWrong)
      .Field("TF_AppUpdate", &P::TF_AppUpdate)
      .Field("TF_ApkResVersionWarning", &P::TF_ApkResVersionWarning)
      .Field("Btn_UpdateApp", &P::Btn_UpdateApp)
      .Field("Btn_NotUpdateApp", &P::Btn_NotUpdateApp)
      .Field("TextAppUpdateTip", &P::TextAppUpdateTip)
      .Field("Text_res_version_tip", &P::Text_res_version_tip);
}

}  // namespace legacy_update
