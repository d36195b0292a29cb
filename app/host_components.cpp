#include "app/host_components.h"

#include "boot/boot.h"
#include "boot/legacy_update/legacy_components.h"
#include "platform/engine/component_registry.h"
#include "script/components/collider_trigger.h"
#include "script/components/js_animator_event.h"
#include "script/components/js_behaviour.h"
#include "script/components/js_node.h"
#include "script/components/js_node_sprite.h"
#include "script/game_launcher.h"
#include "script/ui_variables/ui_variables.h"
#include "scene/scene_components.h"
#include "ui/ui_components.h"

namespace app {
namespace {

using engine::ComponentRegistry;
using engine::ReadField;

// The boot object's asset settings are one nested record in a description:
// {"AssetConfig": {"HostServerIp": "...", "DefaultPackageName": "...", ...}}.
void ReadAssetConfig(GameFramework::Boot& boot, const nlohmann::json& v) {
  if (!v.is_object()) throw engine::FieldError("expected an object");
  auto& c = boot.AssetConfig;
  static constexpr std::pair<const char*, std::optional<std::string> GameFramework::CoreSystem::AssetConfig::*>
      kTexts[] = {{"HostServerIp", &GameFramework::CoreSystem::AssetConfig::HostServerIp},
                  {"DebugHostServerIp", &GameFramework::CoreSystem::AssetConfig::DebugHostServerIp},
                  {"DefaultPackageName", &GameFramework::CoreSystem::AssetConfig::DefaultPackageName},
                  {"Version", &GameFramework::CoreSystem::AssetConfig::Version}};
  for (auto& [name, member] : kTexts)
    if (v.contains(name)) c.*member = ReadField<std::string>(v.at(name));
  if (v.contains("PlayMode"))
    c.PlayMode = static_cast<GameFramework::CoreSystem::EPlayMode>(ReadField<int>(v.at("PlayMode")));
}

// A text field declared on a base class of T.
template <class T, class Base>
std::function<void(T&, const nlohmann::json&)> BaseText(std::string Base::*member) {
  return [member](T& c, const nlohmann::json& v) { c.*member = ReadField<std::string>(v); };
}

}  // namespace

void RegisterHostComponents() {
  ComponentRegistry::Register<GameFramework::Boot>("GameFramework.Boot")
      .Field("IsDebug", &GameFramework::Boot::IsDebug)
      .Field("IsJeskDebug", &GameFramework::Boot::IsJeskDebug)
      .Field("AppFrameRate", &GameFramework::Boot::AppFrameRate)
      .Field("AssetConfig", ReadAssetConfig);
  ComponentRegistry::Register<JsBehaviour>("JsBehaviour").Field("ModuleName", &JsBehaviour::ModuleName);
  ComponentRegistry::Register<JsAnimatorEvent>("JsAnimatorEvent")
      .Field("ModuleName", BaseText<JsAnimatorEvent>(&JsBehaviour::ModuleName));
  ComponentRegistry::Register<ColliderTrigger>("ColliderTrigger")
      .Field("ModuleName", BaseText<ColliderTrigger>(&JsBehaviour::ModuleName));
  ComponentRegistry::Register<JsNode>("JsNode").Field("FileName", &JsNode::FileName);
  ComponentRegistry::Register<JsNodeSprite>("JsNodeSprite").Field("FileName", BaseText<JsNodeSprite>(&JsNode::FileName));
  ComponentRegistry::Register<UIVariables>("UIVariables");
  ComponentRegistry::Register<GameLauncher>("GameLauncher")
      .Field("EntryScript", &GameLauncher::EntryScript)
      .Field("AppFrameRate", &GameLauncher::AppFrameRate)
      .Field("SkipGuide", &GameLauncher::SkipGuide)
      .Field("UseUID", &GameLauncher::UseUID);
  ui::RegisterComponents();
  scene::RegisterComponents();
  legacy_update::RegisterComponents();
}

}  // namespace app
