#include "app/host_components.h"

#include "boot/boot.h"
#include "boot/legacy_update/legacy_components.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/engine_components.h"
#include "script/components/authored_fields.h"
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

// The script-facing lists every forwarding component type writes and copies.
template <class T>
void RegisterBehaviour(const char* name) {
  ComponentRegistry::Register<T>(name)
      .Field("ModuleName", &JsBehaviour::ModuleName)
      .Field("args", [](T& c, const nlohmann::json& v) { script::ReadJsArgs(c, v); })
      .Copy([](const T& from, T& to, const engine::CloneMap& map) { script::CopyJsArgs(from, to, map); });
}

template <class T>
void RegisterNode(const char* name) {
  ComponentRegistry::Register<T>(name)
      .Field("FileName", &JsNode::FileName)
      .Field("Property", [](T& c, const nlohmann::json& v) { script::ReadProperty(c, v); })
      .Copy([](const T& from, T& to, const engine::CloneMap& map) { script::CopyProperty(from, to, map); });
}

}  // namespace

void RegisterHostComponents() {
  engine::RegisterEngineComponents();
  ComponentRegistry::Register<GameFramework::Boot>("GameFramework.Boot")
      .Field("IsDebug", &GameFramework::Boot::IsDebug)
      .Field("IsJeskDebug", &GameFramework::Boot::IsJeskDebug)
      .Field("AppFrameRate", &GameFramework::Boot::AppFrameRate)
      .Field("AssetConfig", ReadAssetConfig)
      .Copy([](const GameFramework::Boot& from, GameFramework::Boot& to, const engine::CloneMap&) {
        to.AssetConfig = from.AssetConfig;
      });
  RegisterBehaviour<JsBehaviour>("JsBehaviour");
  RegisterBehaviour<JsAnimatorEvent>("JsAnimatorEvent");
  RegisterBehaviour<ColliderTrigger>("ColliderTrigger");
  RegisterNode<JsNode>("JsNode");
  RegisterNode<JsNodeSprite>("JsNodeSprite");
  ComponentRegistry::Register<UIVariables>("UIVariables")
      .Field("variables", [](UIVariables& c, const nlohmann::json& v) { script::ReadVariables(c, v); })
      .Copy([](const UIVariables& from, UIVariables& to, const engine::CloneMap& map) {
        script::CopyVariables(from, to, map);
      });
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
