// Scene management and random numbers.
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {

using engine::Scene;
using engine::Scenes;

// Lets scripts load, find and switch scenes and draw random numbers. Scene calls go by name to the
// engine, and the Scene that comes back is wrapped in a shared handle, which a script can query or
// pass back to SetActiveScene. Random calls go straight to the engine's generator, whose state is
// shared by all callers. The two empty structs carry the static functions, which have no object.
struct SceneManagerApi {};
struct RandomApi {};

// A scene crosses as a handle of its own copy (it names the scene).
std::shared_ptr<Scene> Wrap(Scene scene) { return std::make_shared<Scene>(std::move(scene)); }
std::shared_ptr<Scene> LoadScene(std::string name) { return Wrap(Scenes::Load(name)); }
std::shared_ptr<Scene> LoadSceneWith(std::string name, int mode) {
  // Checked before the engine is called, so a mode such as 2 throws without loading anything. Past
  // this line, anything but 0 must be 1, which the choice below relies on.
  if (mode != 0 && mode != 1) throw std::invalid_argument("a load mode is 0 (single) or 1 (additive)");
  return Wrap(Scenes::Load(name, mode == 0 ? engine::LoadMode::Single : engine::LoadMode::Additive));
}
bool UnloadScene(std::string name) { return Scenes::Unload(name); }
std::shared_ptr<Scene> ActiveScene() { return Wrap(Scenes::Active()); }
// A null handle gives false: && stops before the handle is dereferenced.
bool SetActiveScene(const std::shared_ptr<Scene>& scene) { return scene && Scenes::SetActive(*scene); }
// The result is wrapped whatever the search found, so the handle itself is not null and a script
// has to ask IsValid instead.
std::shared_ptr<Scene> FindScene(std::string name) { return Wrap(Scenes::Find(name)); }
int SceneCount() { return static_cast<int>(Scenes::Loaded().size()); }
void KeepAcrossLoads(engine::SceneObject* object) {
  if (object) Scenes::KeepAcrossSceneLoads(object);
}

std::string SceneName(Scene& s) { return s.Name(); }
bool SceneLoaded(Scene& s) { return s.IsLoaded(); }
bool SceneValid(Scene& s) { return s.IsValid(); }
std::vector<engine::SceneObject*> Roots(Scene& s) { return s.Roots(); }

// The conversion to unsigned wraps, so negative seeds work too: -1 becomes 4294967295, and
// different ints stay different seeds.
void InitState(int seed) { engine::Random::InitState(static_cast<uint32_t>(seed)); }
float Value() { return engine::Random::Value(); }
int RangeInt(int min, int max) { return engine::Random::Range(min, max); }
float RangeFloat(float min, float max) { return engine::Random::Range(min, max); }

}  // namespace

std::vector<BindingTable> SceneTables() {
  std::vector<BindingTable> out;
  out.push_back(Class<Scene>("Scene", true)
                    .NoCtor()
                    .Property<&SceneName>("name")
                    .Property<&SceneLoaded>("isLoaded")
                    .Method<&SceneValid>("IsValid")
                    .Method<&Roots>("GetRootGameObjects")
                    .Build());
  out.push_back(Class<SceneManagerApi>("SceneManager", true)
                    .NoCtor()
                    .Static<&LoadScene>("LoadScene")
                    .Static<&LoadSceneWith>("LoadScene")
                    .Static<&UnloadScene>("UnloadScene")
                    .Static<&ActiveScene>("GetActiveScene")
                    .Static<&SetActiveScene>("SetActiveScene")
                    .Static<&FindScene>("GetSceneByName")
                    .StaticProperty<&SceneCount>("sceneCount")
                    .Static<&KeepAcrossLoads>("KeepAcrossLoads")
                    .Build());
  // The int and float wrappers share the name "Range", so the kind of the arguments, not their
  // number, tells the two apart.
  out.push_back(Class<RandomApi>("Random", true)
                    .NoCtor()
                    .Static<&InitState>("InitState")
                    .StaticProperty<&Value>("value")
                    .Static<&RangeInt>("Range")
                    .Static<&RangeFloat>("Range")
                    .Build());
  return out;
}

}  // namespace binding::platform
