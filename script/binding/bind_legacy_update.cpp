// The older asset-check updater as scripts see it: the settings of
// AssetsUpdateConfig (static; the component itself is placed, not made) and
// the updater's version order and the fields its panel and scripts read.
//
// The tables declare themselves when the program starts; the library's users
// link this file through its anchor symbol (see CMakeLists.txt).
#include "boot/legacy_update/assets_update_config.h"
#include "boot/legacy_update/assets_update_mgr.h"
#include "boot/legacy_update/panel_asset_check.h"
#include "script/binding/class_builder.h"
#include "script/binding/registry.h"

extern "C" {
extern const int tavrin_binding_legacy_update_tables;
const int tavrin_binding_legacy_update_tables = 1;
}

namespace binding::legacy_update_tables {
namespace {

BindingTable AssetsUpdateConfigTable() {
  using C = AssetsUpdateConfig;
  return Class<C>("AssetsUpdateConfig")
      .Base<engine::Component>()
      .NoCtor()
      .Static<&C::CheckUrl>("CheckUrl")
      .StaticProperty<&C::GetFileHeader>("GetFileHeader")
      .StaticProperty<&C::VersionFile>("VersionFile")
      .StaticProperty<&C::HotUrl>("HotUrl")
      .StaticProperty<&C::SteamUrl>("SteamUrl")
      .Field<&C::ServerVersionFileUrl>("ServerVersionFileUrl")
      .Field<&C::ServerAssetBundleUrl>("ServerAssetBundleUrl")
      .Field<&C::AssetCheckIndexUrl>("AssetCheckIndexUrl")
      .Field<&C::AppDownloadUrl>("AppDownloadUrl")
      .Field<&C::Appversion>("Appversion")
      .Build();
}

BindingTable AssetsUpdateMgrTable() {
  using M = AssetsUpdateMgr;
  return Class<M>("AssetsUpdateMgr")
      .Base<engine::Component>()
      .NoCtor()
      .Static<&M::IsLeftVersionSmallerThanRight>("IsLeftVersionSmallerThanRight")
      .Field<&M::IsResVersionFileDownloadFailed>("IsResVersionFileDownloadFailed")
      .Field<&M::NeedDownFilesBytes>("NeedDownFilesBytes")
      .Field<&M::State>("State")
      .Field<&M::ResCheckProgress>("ResCheckProgress")
      .Field<&M::ResUpdateProgress>("ResUpdateProgress")
      .Field<&M::PanelAssetCheck>("PanelAssetCheck")
      .Build();
}

const bool kDeclared = [] {
  Registry::Add(AssetsUpdateConfigTable());
  Registry::Add(AssetsUpdateMgrTable());
  return true;
}();

}  // namespace
}  // namespace binding::legacy_update_tables
