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
  return [setting](AssetsUpdateConfig&, const nlohmann::json& v) { *setting = ReadField<std::string>(v); };
}

}  // namespace

void RegisterComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<AssetsUpdateConfig>("AssetsUpdateConfig")
      .Field("ResUrlIndexUrl", Setting(&AssetsUpdateConfig::ResUrlIndexUrl))
      .Field("Appversion", Setting(&AssetsUpdateConfig::Appversion));
  ComponentRegistry::Register<AssetsUpdateMgr>("AssetsUpdateMgr");
  auto panel = ComponentRegistry::Register<Panel_AssetCheck>("Panel_AssetCheck");
  for (const std::string& field : Panel_AssetCheck::PartFields()) {
    panel.Field(field, [field](Panel_AssetCheck& p, const nlohmann::json& v) {
      p.SetPartPath(field, ReadField<std::string>(v));
    });
  }
}

}  // namespace legacy_update
