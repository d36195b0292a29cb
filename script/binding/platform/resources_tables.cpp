// The engine's built-in resources (texts shipped with the application), as
// the host's own loaders read them (AAHelper::ResourceMgr::Resource_LoadText).
#include <map>

#include "platform/assets/asset_object.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/loose_objects.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {

struct ResourcesApi {};

// One loaded asset per name, until it is unloaded (or the engine is reset):
// loading a name twice gives the same asset, as a script comparing them expects.
std::map<std::string, engine::Ref<assets::TextAsset>, std::less<>>& Loaded() {
  static std::map<std::string, engine::Ref<assets::TextAsset>, std::less<>> loaded;
  return loaded;
}

// The text asset of that name, or null when the application ships none.
assets::TextAsset* Load(std::string name) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(name); it != loaded.end()) {
    if (assets::TextAsset* live = it->second.Get()) return live;
    loaded.erase(it);
  }
  std::optional<std::string> text = engine::BuiltinResources::LoadText(name);
  if (!text) return nullptr;
  auto* asset = engine::detail::MakeLoose<assets::TextAsset>(name, name, assets::AssetType::Text,
                                                             std::vector<uint8_t>(text->begin(), text->end()));
  loaded.emplace(std::move(name), engine::Ref<assets::TextAsset>(asset));
  return asset;
}

// Frees an asset Load gave: every handle to it reads as null afterwards.
// Assets of a package belong to their package and are left alone.
void UnloadAsset(assets::TextAsset* asset) {
  if (!asset) return;
  auto& loaded = Loaded();
  auto it = loaded.find(asset->Name());
  if (it == loaded.end() || it->second.Get() != asset) return;
  loaded.erase(it);
  engine::DestroyImmediate(asset);
  engine::detail::ReleaseLoose(asset);
}

}  // namespace

std::vector<BindingTable> ResourcesTables() {
  std::vector<BindingTable> out;
  out.push_back(Class<ResourcesApi>("Resources", true)
                    .NoCtor()
                    .Static<&Load>("Load")
                    .Static<&UnloadAsset>("UnloadAsset")
                    .Build());
  return out;
}

}  // namespace binding::platform
