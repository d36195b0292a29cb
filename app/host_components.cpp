/*
 * Fills the registry that turns the names in a scene description into live components. Each Field
 * call ties a written name to a member or to a reader function, and a Copy call says how one
 * component's state is carried to a clone. The host's own two types are registered here, and the
 * other modules add theirs through the calls around them. All of this has to run before the first
 * scene is loaded, since its description is resolved against these names.
 */
#include "app/host_components.h"

#include "boot/boot.h"
#include "boot/panel_loading_hotupdate.h"
#include "boot/legacy_update/legacy_components.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/engine_components.h"
#include "platform/tween/tween_components.h"
#include "script/components/authored_fields.h"
#include "scene/scene_components.h"
#include "ui/ui_components.h"

namespace app {
namespace {

using engine::ComponentRegistry;
using engine::ReadField;

// The boot object's asset settings are one nested record in a description:
// {"AssetConfig": {"HostServerIp": "...", "DefaultPackageName": "...", ...}}.
void ReadAssetConfig(GameFramework::Boot& boot, const nlohmann::json& v) {
  // Anything but an object is refused with FieldError rather than read as an empty record.
  if (!v.is_object()) throw engine::FieldError("expected an object");
  auto& c = boot.AssetConfig;
  static constexpr std::pair<const char*, std::optional<std::string> GameFramework::CoreSystem::AssetConfig::*>
      kTexts[] = {{"HostServerIp", &GameFramework::CoreSystem::AssetConfig::HostServerIp},
                  {"DebugHostServerIp", &GameFramework::CoreSystem::AssetConfig::DebugHostServerIp},
                  {"DefaultPackageName", &GameFramework::CoreSystem::AssetConfig::DefaultPackageName},
                  {"Version", &GameFramework::CoreSystem::AssetConfig::Version}};
  // A key that is absent leaves its member as it was, so a description need give only some of the
  // settings.
  for (auto& [name, member] : kTexts)
    if (v.contains(name)) c.*member = ReadField<std::string>(v.at(name));
  // The mode is written as the enum's integer value, so renumbering EPlayMode changes what
  // existing descriptions mean.
  if (v.contains("PlayMode"))
    c.PlayMode = static_cast<GameFramework::CoreSystem::EPlayMode>(ReadField<int>(v.at("PlayMode")));
}

}  // namespace

void RegisterHostComponents() {
  engine::RegisterEngineComponents();
  tween::RegisterComponents();
  ComponentRegistry::Register<GameFramework::Boot>("GameFramework.Boot")
      .Field("IsDebug", &GameFramework::Boot::IsDebug)
      .Field("IsJeskDebug", &GameFramework::Boot::IsJeskDebug)
      .Field("AppFrameRate", &GameFramework::Boot::AppFrameRate)
      .Field("AssetConfig", ReadAssetConfig)
      .Copy([](const GameFramework::Boot& from, GameFramework::Boot& to, const engine::CloneMap&) {
        // AssetConfig is registered with a reader function, not a member pointer, so its copy is
        // spelled out here.
        to.AssetConfig = from.AssetConfig;
      });
  using P = Panel_LoadingHotupdate;
  // The strings are what descriptions are matched against; a member can be renamed freely as long
  // as its string stays.
  ComponentRegistry::Register<P>("Panel_LoadingHotupdate")
      .Field("LoadingText", &P::LoadingText)
      .Field("ProgressFront", &P::ProgressFront)
      .Field("ProgressBar", &P::ProgressBar)
      .Field("txtUID", &P::txtUID)
      .Field("txtVersion", &P::txtVersion)
      .Field("panel_hotUpdateConfirm", &P::panel_hotUpdateConfirm)
      .Field("txtHotUpdateTip", &P::txtHotUpdateTip)
      .Field("txtTitle", &P::txtTitle)
      .Field("btnExit", &P::btnExit)
      .Field("txtExit", &P::txtExit)
      .Field("btnStart", &P::btnStart)
      .Field("txtStart", &P::txtStart)
      .Field("LogoInfos", &P::LogoInfos)
      .Field("FontList", &P::FontList);
  script::RegisterScriptComponents();
  ui::RegisterComponents();
  scene::RegisterComponents();
  legacy_update::RegisterComponents();
}

}  // namespace app
