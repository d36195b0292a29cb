#pragma once
// Descriptions of scene objects read from JSON (docs/scene-format.md), and
// building live objects from them. The same format serves scenes, templates
// stored in bundles and test fixtures.
//
// Parsing checks the shape of the whole text and refuses it with one clear
// error. Component types, field values, references and assets are checked
// when objects are built, since types may register after a description was
// read: the first fault (an unknown type or field, a value that does not fit,
// a reference that points nowhere, a missing asset) is logged once, naming
// the source and the place in it, and nothing of the description is left
// built.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class SceneObject;

struct ComponentDescription {
  std::string type;
  nlohmann::json fields = nlohmann::json::object();  // every member except "type", in file order
};

// The UI rectangle of an object ("rect"); an object with one has a UI
// rectangle as its transform.
struct RectDescription {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
};

struct ObjectDescription {
  std::string source;  // the file or address it was read from, for errors (may be empty)
  std::string name = "New Object";
  std::string tag = "Untagged";
  int layer = 0;
  std::string layerName;  // set when the layer was given by name; resolved when built
  bool active = true;
  Vector3 position;
  Vector3 rotation;  // Euler degrees
  Vector3 scale = Vector3::One();
  std::optional<RectDescription> rect;
  std::vector<ComponentDescription> components;
  std::vector<ObjectDescription> children;
};

struct SceneDescription {
  std::string source;  // the file or name it was read from, for errors (may be empty)
  std::vector<ObjectDescription> objects;
};

// Nesting deeper than this is refused: descriptions may come from downloads.
inline constexpr int kMaxDescriptionDepth = 64;

// Parse a scene ({"objects": [...]}) or one object. On failure: nullopt, and
// *error (when given) says what and where, e.g. "objects[0].children[2]: ...".
std::optional<SceneDescription> ParseSceneDescription(std::string_view jsonText,
                                                      std::string* error = nullptr);
std::optional<ObjectDescription> ParseObjectDescription(std::string_view jsonText,
                                                        std::string* error = nullptr);
std::optional<ObjectDescription> ObjectDescriptionFromJson(const nlohmann::json& value,
                                                           std::string* error = nullptr);

// Builds the object and its subtree. The stored placement is local to parent
// when keepWorld is false, and world placement when it is true. A root goes to
// the scene that new roots go to. Components get their fields before any of
// their lifecycle runs: the subtree is built inactive and switched to its
// stored active flag at the end. nullptr (logged) on a fault.
SceneObject* BuildObject(const ObjectDescription& description, SceneObject* parent = nullptr,
                         bool keepWorld = false);

namespace detail {
// Builds the subtree as an inactive root of the scene new roots go to; the
// caller places it, then switches it to description.active. nullptr and
// *error on a fault.
SceneObject* BuildInactiveRoot(const ObjectDescription& description, std::string* error = nullptr);
// Builds every root of a scene inactive (references may cross roots); on a
// fault nothing is left and *error says where.
std::optional<std::vector<SceneObject*>> BuildInactiveRoots(const SceneDescription& description,
                                                            std::string* error);
}  // namespace detail

// A stored scene object that is cloned many times (a template from a bundle).
// It is kept as an inactive live object, built from its description on first
// use (and again should the engine have destroyed it): it sits under a hidden
// inactive holder that no scene lists and scene loads never destroy, with its
// own active flag as described, so no lifecycle of it ever runs. Clones are
// live clones of it (clone.h). Copies of a Template share the one object,
// which is destroyed with the last of them.
class Template {
 public:
  Template() = default;
  explicit Template(ObjectDescription description);

  // Logs an error and returns nullopt for text that is not a valid object description.
  static std::optional<Template> FromJson(std::string_view jsonText);

  const ObjectDescription& Description() const;
  const std::string& Name() const { return Description().name; }

  // The stored object; nullptr (logged) when its description can't be built.
  SceneObject* Object() const;

  // A new copy under parent (a root of the active scene when null). With
  // keepWorld the stored placement is the world placement of the copy;
  // without it, the placement relative to parent. nullptr (logged) when the
  // parent refuses children.
  SceneObject* Clone(SceneObject* parent = nullptr, bool keepWorld = false) const;
  // A new copy at a world position and rotation, under parent.
  SceneObject* Clone(Vector3 position, Quaternion rotation, SceneObject* parent = nullptr) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
