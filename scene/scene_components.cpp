#include "scene/scene_components.h"

#include "platform/engine/component_registry.h"
#include "scene/aa_sprite_destroy.h"
#include "scene/animation_event_play_effect.h"
#include "scene/args_binder.h"
#include "scene/camera_mgr.h"
#include "scene/delay_play.h"
#include "scene/destroy_self.h"
#include "scene/on_collision_event.h"
#include "scene/random_point.h"
#include "scene/scene_markers.h"

namespace scene {

using engine::ComponentRegistry;
using engine::FieldError;
using engine::ReadField;

namespace {
// [{"name": "...", "value": "..."}, ...]
void ReadValueArgs(ArgsBinder& binder, const nlohmann::json& v) {
  if (!v.is_array()) throw FieldError("expected an array of {name, value}");
  std::vector<ValueBind> args;
  for (const auto& item : v) {
    if (!item.is_object() || !item.contains("name") || !item.contains("value")) {
      throw FieldError("expected {\"name\": text, \"value\": text}");
    }
    args.push_back({ReadField<std::string>(item.at("name")), ReadField<std::string>(item.at("value"))});
  }
  binder.ValueArgs = std::move(args);
}
}  // namespace

void RegisterComponents() {
  ComponentRegistry::Register<CameraMgr>("CameraMgr");
  ComponentRegistry::Register<ArgsBinder>("ArgsBinder").Field("ValueArgs", ReadValueArgs);
  ComponentRegistry::Register<DelayPlay>("DelayPlay").Field("delayTime", &DelayPlay::delayTime);
  ComponentRegistry::Register<DestroySelf>("DestroySelf").Field("delayTime", &DestroySelf::delayTime);
  ComponentRegistry::Register<LocationVisibleState>("LocationVisibleState")
      .Field("locationID", &LocationVisibleState::locationID);
  ComponentRegistry::Register<SeatComponent>("SeatComponent");
  ComponentRegistry::Register<AnimationEvent_PlayEffect>("AnimationEvent_PlayEffect");
  ComponentRegistry::Register<AAPrefabDestroy>("AAPrefabDestroy").Field("prefabName", &AAPrefabDestroy::prefabName);
  ComponentRegistry::Register<AASpriteDestroy>("AASpriteDestroy");
  ComponentRegistry::Register<OnCollisionEvent>("OnCollisionEvent");
  ComponentRegistry::Register<RandomPoint>("RandomPoint");
}

}  // namespace scene
