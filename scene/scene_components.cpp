/*
 * Registers the scene components under their string names, together with the fields that a
 * description may set. Most fields are bound by member pointer. ArgsBinder holds lists of name and
 * value pairs, so it brings its own JSON readers and its own copy step. The sorting and navigation
 * groups are registered from here too, so one call to RegisterComponents covers them.
 */
#include "scene/scene_components.h"

#include "platform/engine/component_registry.h"
#include "scene/aa_sprite_destroy.h"
#include "scene/animation_event_play_effect.h"
#include "scene/args_binder.h"
#include "scene/camera_mgr.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "scene/culling/cull_role_listener.h"
#include "scene/culling/cull_role_manager.h"
#include "scene/delay_play.h"
#include "scene/destroy_self.h"
#include "scene/on_collision_event.h"
#include "scene/random_point.h"
#include "scene/nav/nav_components.h"
#include "scene/scene_markers.h"
#include "scene/sorting/sorting_components.h"

namespace scene {

using engine::CloneMap;
using engine::ComponentRegistry;
using engine::FieldError;
using engine::ReadField;

namespace {

// Both argument readers fetch their keys through this, so a missing key ends in a FieldError with
// a readable message. The result refers into item and must not outlive it.
const nlohmann::json& Member(const nlohmann::json& item, const char* name) {
  if (!item.is_object() || !item.contains(name)) throw FieldError(std::string("expected {\"name\": ..., \"value\": ...}"));
  return item.at(name);
}

// [{"name": "speed", "value": "3"}, ...]
void ReadValueArgs(ArgsBinder& binder, const nlohmann::json& v) {
  if (!v.is_array()) throw FieldError("expected an array of {name, value}");
  // The list is built aside and moved in at the end: if the third item is malformed, the binder
  // keeps its earlier arguments and not the first two new ones. Order and repeated names are kept
  // as written.
  std::vector<ValueBind> args;
  for (const auto& item : v) {
    args.push_back({ReadField<std::string>(Member(item, "name")), ReadField<std::string>(Member(item, "value"))});
  }
  binder.ValueArgs = std::move(args);
}

// [{"name": "target", "value": {"object": "path"}}, ...]; the value is any
// reference (object, component or asset) or null.
void ReadObjectArgs(ArgsBinder& binder, const nlohmann::json& v) {
  if (!v.is_array()) throw FieldError("expected an array of {name, value}");
  // Built aside for the same reason as the value arguments, so a bad reference leaves ObjectArgs
  // untouched.
  std::vector<ObjectBind> args;
  for (const auto& item : v) {
    args.push_back({ReadField<std::string>(Member(item, "name")),
                    ReadField<engine::Ref<engine::Object>>(Member(item, "value"))});
  }
  binder.ObjectArgs = std::move(args);
}

// Value arguments are plain strings and are copied as they are. Object arguments pass through the
// clone map one by one, so that the map decides which object the clone refers to.
void CopyArgs(const ArgsBinder& from, ArgsBinder& to, const CloneMap& map) {
  to.ValueArgs = from.ValueArgs;
  // The loop below appends, so entries already in the target would otherwise remain in front of
  // the copied ones.
  to.ObjectArgs.clear();
  for (const ObjectBind& arg : from.ObjectArgs) to.ObjectArgs.push_back({arg.name, map.Remap(arg.value)});
}

}  // namespace

// The fields a description sets and a clone copies; run-time state (use
// counts, the points found at creation, script delegates) is not copied.
void RegisterComponents() {
  ComponentRegistry::Register<CameraMgr>("CameraMgr")
      .Field("sceneCamera", &CameraMgr::sceneCamera)
      .Field("uiCamera", &CameraMgr::uiCamera);
  // Both fields use reader functions, so Copy must carry both lists; a new list in ArgsBinder
  // needs a line in CopyArgs as well.
  ComponentRegistry::Register<ArgsBinder>("ArgsBinder")
      .Field("ValueArgs", ReadValueArgs)
      .Field("ObjectArgs", ReadObjectArgs)
      .Copy(CopyArgs);
  ComponentRegistry::Register<DelayPlay>("DelayPlay").Field("delayTime", &DelayPlay::delayTime);
  ComponentRegistry::Register<DestroySelf>("DestroySelf")
      .Field("delayTime", &DestroySelf::delayTime)
      .Field("deltaTime", &DestroySelf::deltaTime);
  ComponentRegistry::Register<LocationVisibleState>("LocationVisibleState")
      .Field("locationID", &LocationVisibleState::locationID)
      .Field("lockShow", &LocationVisibleState::lockShow)
      .Field("lockIcon", &LocationVisibleState::lockIcon)
      .Field("textMesh", &LocationVisibleState::textMesh);
  // Registered without fields: a description can add it by name but has nothing to set on it.
  ComponentRegistry::Register<SeatComponent>("SeatComponent");
  ComponentRegistry::Register<AnimationEvent_PlayEffect>("AnimationEvent_PlayEffect");
  ComponentRegistry::Register<AAPrefabDestroy>("AAPrefabDestroy").Field("prefabName", &AAPrefabDestroy::prefabName);
  ComponentRegistry::Register<AASpriteDestroy>("AASpriteDestroy").Field("sprite", &AASpriteDestroy::sprite);
  ComponentRegistry::Register<OnCollisionEvent>("OnCollisionEvent");
  ComponentRegistry::Register<RandomPoint>("RandomPoint");
  // These two add their own component types to the same registry.
  RegisterSortingComponents();
  RegisterNavComponents();
  ComponentRegistry::Register<CullRoleManager>("CullRoleManager");
  ComponentRegistry::Register<CullRoleListener>("CullRoleListener")
      .Field("m_skeleton", &CullRoleListener::m_skeleton)
      .Field("m_size", &CullRoleListener::m_size)
      .Field("m_yOffset", &CullRoleListener::m_yOffset);
}

}  // namespace scene
