/*
 * Registers scene descriptions by name, builds scenes from them and tracks which are loaded and
 * which one is active. A scene owns no objects: roots carry a scene id, and unloading destroys the
 * roots with that id. Load() builds everything inactive first, then retires the old scenes in
 * Single mode, and switches the new roots on last. Most entry points go through Ready(), which
 * ensures that an active scene exists, and MakeActive() keeps SceneObject's id for new roots in
 * step with it.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"

namespace engine {
namespace {

struct SceneState {
  // std::less<> allows lookups by string_view without building a std::string.
  std::map<std::string, SceneDescription, std::less<>> registered;
  std::vector<Scene> loaded;  // load order
  std::optional<Scene> active;
  int nextId = 1;
};

SceneState& State() {
  static SceneState state;
  return state;
}

Scene NewScene(std::string name) {
  auto& s = State();
  int id = s.nextId++;
  // Sharing the id that new roots are getting would make those roots part of this scene too. If
  // both stand at 1, the new scene gets 2.
  if (id == SceneObject::NewRootSceneId()) id = s.nextId++;
  Scene scene(id, std::move(name));
  s.loaded.push_back(scene);
  return scene;
}

// Both records have to change together, or newly created roots would land in a scene other than
// the active one.
void MakeActive(const Scene& scene) {
  State().active = scene;
  SceneObject::SetNewRootSceneId(scene.Id());
}

// Before any load there is one empty, unnamed scene: the one new roots go to.
SceneState& Ready() {
  auto& s = State();
  if (!s.active) {
    // Takes over the id new roots already carry, so objects made before the first scene call
    // belong to this scene. nextId moves past it: with id 4 the next scene gets at least 5.
    Scene untitled(SceneObject::NewRootSceneId(), "");
    s.nextId = std::max(s.nextId, untitled.Id() + 1);
    s.loaded.push_back(untitled);
    s.active = untitled;
  }
  return s;
}

void DestroyRoots(int sceneId) {
  for (SceneObject* root : SceneObject::Roots()) {
    if (root->SceneId() == sceneId && !root->IsDestroyed()) DestroyImmediate(root);
  }
}

void SearchByName(SceneObject* root, std::string_view name, SceneObject** found) {
  if (*found) return;
  root->WalkSubtree([&](SceneObject* o) {
    // An inactive or dying object hides its whole subtree from the search, even a child with the
    // right name.
    if (o->IsDying() || !o->ActiveInHierarchy()) return SceneObject::WalkStep::SkipChildren;
    if (o->Name() != name) return SceneObject::WalkStep::Continue;
    *found = o;
    return SceneObject::WalkStep::Stop;
  });
}

const bool kRegistered = [] {
  AddResetStep([] { Scenes::ResetForTests(); });
  return true;
}();

}  // namespace

bool Scene::IsLoaded() const { return Scenes::IsLoaded(id_); }

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> out;
  if (!IsValid()) return out;
  for (SceneObject* root : SceneObject::Roots()) {
    if (root->SceneId() == id_ && !root->IsDying()) out.push_back(root);
  }
  return out;
}

bool Scenes::Register(std::string name, std::string_view jsonText, std::string source) {
  std::string error;
  auto d = ParseSceneDescription(jsonText, &error);
  if (!d) {
    EngineLog::Error("scene \"" + name + "\" refused: " + (source.empty() ? "" : source + ": ") + error);
    return false;
  }
  // Has to come before the next line, which moves name away.
  d->source = source.empty() ? name : std::move(source);
  Register(std::move(name), std::move(*d));
  return true;
}

void Scenes::Register(std::string name, SceneDescription description) {
  // A name registered again replaces its description; scenes already built from the old one are
  // unaffected.
  State().registered[std::move(name)] = std::move(description);
}

bool Scenes::IsRegistered(std::string_view name) {
  return State().registered.find(name) != State().registered.end();
}

Scene Scenes::Load(std::string_view name, LoadMode mode) {
  // Called first so that the unnamed scene exists and is in the loaded list; a Single load then
  // retires it like any other.
  auto& s = Ready();
  auto it = s.registered.find(name);
  if (it == s.registered.end()) {
    EngineLog::Error("cannot load scene \"" + std::string(name) + "\": no scene of that name is registered");
    return {};
  }
  // Copied: a creation callback may register scenes and replace this one.
  SceneDescription description = it->second;
  // Built before anything is unloaded: a faulty description loads nothing
  // and leaves the loaded scenes as they are.
  std::string error;
  auto built = detail::BuildInactiveRoots(description, &error);
  if (!built) {
    EngineLog::Error("cannot load scene \"" + std::string(name) + "\": " + error);
    return {};
  }
  std::vector<std::pair<Ref<SceneObject>, bool>> roots;
  // Pairs each root with the active flag at the same index in the description, since the roots are
  // built inactive. The Ref is tested again before SetActive(), because callbacks run in between
  // may have destroyed the object.
  for (size_t i = 0; i < built->size(); ++i) roots.emplace_back((*built)[i], description.objects[i].active);
  Scene scene = NewScene(std::string(name));
  // The roots get their new id before any old scene is cleared, as DestroyRoots() picks its
  // victims by id alone.
  for (auto& [root, active] : roots) root->MoveToScene(scene.Id());
  if (mode == LoadMode::Single) {
    // The old scenes are copied out because s.loaded is replaced before their roots are destroyed.
    std::vector<Scene> old;
    for (const auto& o : s.loaded) {
      if (!(o == scene)) old.push_back(o);
    }
    s.loaded = {scene};
    s.active.reset();
    for (const auto& o : old) DestroyRoots(o.Id());
  }
  if (!s.active || mode == LoadMode::Single) MakeActive(scene);
  // Activation comes last, so code it triggers already runs with the old roots destroyed and, in
  // Single mode, with this scene active.
  for (auto& [root, active] : roots) {
    if (root) root->SetActive(active);
  }
  return scene;
}

bool Scenes::Unload(std::string_view name) {
  // With several loaded scenes of one name, this takes the one loaded first.
  Scene scene = Find(name);
  if (!scene.IsValid()) {
    EngineLog::Warning("cannot unload scene \"" + std::string(name) + "\": it is not loaded");
    return false;
  }
  return Unload(scene);
}

bool Scenes::Unload(const Scene& scene) {
  auto& s = Ready();
  auto it = std::find(s.loaded.begin(), s.loaded.end(), scene);
  if (it == s.loaded.end()) {
    EngineLog::Warning("cannot unload scene \"" + scene.Name() + "\": it is not loaded");
    return false;
  }
  s.loaded.erase(it);
  bool wasActive = s.active && *s.active == scene;
  if (wasActive) {
    // The earliest loaded scene that remains takes over: with A, B and C loaded, unloading an
    // active B activates A. When none is left, a new unnamed scene does, so there is still an
    // active one.
    if (!s.loaded.empty()) MakeActive(s.loaded.front());
    else MakeActive(NewScene(""));
  }
  // Done after the switch, so roots created by destruction callbacks go to the new active scene
  // and not to the one being unloaded.
  DestroyRoots(scene.Id());
  return true;
}

Scene Scenes::Active() { return *Ready().active; }

bool Scenes::SetActive(const Scene& scene) {
  auto& s = Ready();
  if (std::find(s.loaded.begin(), s.loaded.end(), scene) == s.loaded.end()) {
    EngineLog::Error("cannot make scene \"" + scene.Name() + "\" active: it is not loaded");
    return false;
  }
  MakeActive(scene);
  return true;
}

std::vector<Scene> Scenes::Loaded() { return Ready().loaded; }

Scene Scenes::Find(std::string_view name) {
  for (const auto& scene : Ready().loaded) {
    if (scene.Name() == name) return scene;
  }
  return {};
}

bool Scenes::IsLoaded(int sceneId) {
  for (const auto& scene : Ready().loaded) {
    if (scene.Id() == sceneId) return true;
  }
  return false;
}

void Scenes::KeepAcrossSceneLoads(SceneObject* object) {
  if (!object || object->IsDestroyed()) return;
  if (object->Parent()) {
    EngineLog::Warning("only root objects can be kept across scene loads; \"" + object->Name() +
                       "\" has a parent");
    return;
  }
  // Unloading goes by scene id, so moving the root to kKeptId takes it out of its former scene's
  // reach.
  object->MoveToScene(Scene::kKeptId);
}

SceneObject* Scenes::FindFirstActive(std::string_view name) {
  SceneObject* found = nullptr;
  // Searches root by root, so a match deep under an earlier root wins over a later root of that
  // name.
  for (SceneObject* root : SceneObject::Roots()) {
    SearchByName(root, name, &found);
    if (found) break;
  }
  return found;
}

void Scenes::ResetForTests() {
  auto& s = State();
  s.registered.clear();
  s.loaded.clear();
  // With no active scene, the next Ready() creates a fresh unnamed one using the id SceneObject
  // then gives new roots.
  s.active.reset();
  s.nextId = 1;
}

}  // namespace engine
