#pragma once
// Named scenes: descriptions registered by name and loaded into live objects.
//
// A scene is a set of root scene objects sharing a scene id. One loaded scene
// is active: new roots go there. Loading a scene in Single mode destroys the
// roots of every loaded scene first (their destroy lifecycle runs), except
// objects marked with KeepAcrossSceneLoads, which live in a scene of their own
// that never unloads. Additive loading adds a scene beside the others and
// makes it active only when no scene was active.
//
// Loading builds every root inactive, with component fields set, then
// switches the roots on in order, so creation callbacks see their fields and
// the other roots of the scene. Loads are immediate (main thread only).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_description.h"
#include "platform/engine/scene_object.h"

namespace engine {

enum class LoadMode { Single, Additive };

// A value naming one scene; stays comparable after the scene unloads.
class Scene {
 public:
  static constexpr int kInvalidId = -1;
  // The scene of objects kept across scene loads.
  static constexpr int kKeptId = -2;

  Scene() = default;
  Scene(int id, std::string name) : id_(id), name_(std::move(name)) {}

  int Id() const { return id_; }
  const std::string& Name() const { return name_; }
  bool IsValid() const { return id_ != kInvalidId; }
  bool IsLoaded() const;
  std::vector<SceneObject*> Roots() const;

  friend bool operator==(const Scene& a, const Scene& b) { return a.id_ == b.id_; }

 private:
  int id_ = kInvalidId;
  std::string name_;
};

class Scenes {
 public:
  // Registers (or replaces) a scene description under name. Text that is not
  // a valid description is refused with a logged error and false; an earlier
  // registration under that name stays. source (the file it came from; the
  // name when empty) is named in errors.
  static bool Register(std::string name, std::string_view jsonText, std::string source = {});
  static void Register(std::string name, SceneDescription description);
  static bool IsRegistered(std::string_view name);

  // Loads a registered scene; an invalid Scene (logged) when the name is
  // unknown or the description has a fault (then nothing is loaded or unloaded).
  static Scene Load(std::string_view name, LoadMode mode = LoadMode::Single);
  // Unloads the first loaded scene of that name (its roots are destroyed).
  // When it was active, the first other loaded scene becomes active, or a new
  // empty one. False (logged) when no such scene is loaded.
  static bool Unload(std::string_view name);
  static bool Unload(const Scene& scene);

  static Scene Active();
  // False (logged) when the scene is not loaded.
  static bool SetActive(const Scene& scene);
  // Loaded scenes in load order (the kept-objects scene is not listed).
  static std::vector<Scene> Loaded();
  // The first loaded scene of that name; invalid when none.
  static Scene Find(std::string_view name);
  static bool IsLoaded(int sceneId);

  // Moves a root object (and its subtree) to the kept-objects scene so scene
  // loads do not destroy it. Only roots can be kept: others are logged and left.
  static void KeepAcrossSceneLoads(SceneObject* object);

  // The first object, in root order and depth first, that is active in the
  // hierarchy and has that name. Kept objects are searched too.
  static SceneObject* FindFirstActive(std::string_view name);
  // The first component of type T on an object active in the hierarchy.
  template <class T>
  static T* FindFirstActive() {
    for (SceneObject* root : SceneObject::Roots()) {
      if (root->IsDying()) continue;
      if (T* t = root->template GetInChildren<T>(false)) return t;
    }
    return nullptr;
  }

  // Forgets every registration and loaded scene (the objects themselves are
  // destroyed by the engine reset) and starts over with one empty active scene.
  static void ResetForTests();
};

inline void KeepAcrossSceneLoads(SceneObject* object) { Scenes::KeepAcrossSceneLoads(object); }
inline SceneObject* FindFirstActive(std::string_view name) { return Scenes::FindFirstActive(name); }
template <class T>
T* FindFirstActive() {
  return Scenes::FindFirstActive<T>();
}

}  // namespace engine
