#include "platform/engine/scene_description.h"

#include <stdexcept>

#include "platform/engine/clone.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A shape error with the path of the value it was found at.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ParseError((where.empty() ? std::string("top level") : where) + ": " + what);
}

Vector3 ReadVector(const Json& v, const std::string& where) {
  try {
    return ReadField<Vector3>(v);
  } catch (const FieldError& e) {
    Fail(where, e.what());
  }
}

void ReadTransform(const Json& t, ObjectDescription& out, const std::string& where) {
  if (!t.is_object()) Fail(where, "\"transform\" must be an object");
  for (const auto& [key, v] : t.items()) {
    std::string at = where + ".transform." + key;
    if (key == "position") out.position = ReadVector(v, at);
    else if (key == "rotation") out.rotation = ReadVector(v, at);
    else if (key == "scale") out.scale = ReadVector(v, at);
    else Fail(at, "unknown transform member");
  }
}

ComponentDescription ReadComponent(const Json& c, const std::string& where) {
  if (!c.is_object()) Fail(where, "a component must be an object");
  auto type = c.find("type");
  if (type == c.end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
    Fail(where, "a component needs a \"type\" name");
  }
  ComponentDescription out;
  out.type = type->get<std::string>();
  for (const auto& [key, v] : c.items()) {
    if (key != "type") out.fields[key] = v;
  }
  return out;
}

ObjectDescription ReadObject(const Json& o, const std::string& where, int depth) {
  if (depth > kMaxDescriptionDepth) Fail(where, "objects are nested too deeply");
  if (!o.is_object()) Fail(where, "an object description must be a JSON object");
  ObjectDescription out;
  for (const auto& [key, v] : o.items()) {
    std::string at = where.empty() ? key : where + "." + key;
    if (key == "name") {
      if (!v.is_string()) Fail(at, "must be a string");
      out.name = v.get<std::string>();
    } else if (key == "tag") {
      if (!v.is_string()) Fail(at, "must be a string");
      out.tag = v.get<std::string>();
    } else if (key == "layer") {
      if (v.is_number_integer()) {
        auto layer = v.get<int64_t>();
        if (layer < 0 || layer > 31) Fail(at, "must be 0..31");
        out.layer = static_cast<int>(layer);
      } else if (v.is_string()) {
        out.layerName = v.get<std::string>();
      } else {
        Fail(at, "must be a layer number or name");
      }
    } else if (key == "active") {
      if (!v.is_boolean()) Fail(at, "must be true or false");
      out.active = v.get<bool>();
    } else if (key == "transform") {
      ReadTransform(v, out, where.empty() ? std::string("object") : where);
    } else if (key == "components") {
      if (!v.is_array()) Fail(at, "must be an array");
      for (size_t i = 0; i < v.size(); ++i) {
        out.components.push_back(ReadComponent(v[i], at + "[" + std::to_string(i) + "]"));
      }
    } else if (key == "children") {
      if (!v.is_array()) Fail(at, "must be an array");
      for (size_t i = 0; i < v.size(); ++i) {
        out.children.push_back(ReadObject(v[i], at + "[" + std::to_string(i) + "]", depth + 1));
      }
    } else {
      Fail(at, "unknown object member");
    }
  }
  return out;
}

SceneDescription ReadScene(const Json& doc) {
  if (!doc.is_object()) Fail("", "a scene description must be a JSON object");
  SceneDescription out;
  for (const auto& [key, v] : doc.items()) {
    if (key == "objects") {
      if (!v.is_array()) Fail(key, "must be an array");
      for (size_t i = 0; i < v.size(); ++i) {
        out.objects.push_back(ReadObject(v[i], "objects[" + std::to_string(i) + "]", 1));
      }
    } else if (key != "name") {  // the name is informative; the registered name counts
      Fail(key, "unknown scene member");
    }
  }
  return out;
}

template <class T, class Read>
std::optional<T> Parse(std::string_view text, std::string* error, Read read) {
  try {
    return read(Json::parse(text));
  } catch (const Json::exception& e) {
    if (error) *error = std::string("malformed JSON: ") + e.what();
  } catch (const ParseError& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

void BuildInto(SceneObject* o, const ObjectDescription& d) {
  o->SetTag(d.tag);
  int layer = d.layer;
  if (!d.layerName.empty()) {
    layer = LayerNames::IndexOf(d.layerName);
    if (layer < 0) {
      EngineLog::Error("object \"" + d.name + "\": unknown layer \"" + d.layerName + "\", using layer 0");
      layer = 0;
    }
  }
  o->SetLayer(layer);
  auto* t = o->Transform();
  t->SetLocalPosition(d.position);
  t->SetLocalEulerAngles(d.rotation);
  t->SetLocalScale(d.scale);
  for (const auto& c : d.components) {
    Component* component = ComponentRegistry::Add(*o, c.type);
    if (!component) continue;
    for (const auto& [field, value] : c.fields.items()) {
      ComponentRegistry::SetField(*component, c.type, field, value);
    }
  }
  for (const auto& child : d.children) {
    SceneObject* co = SceneObject::Create(child.name, o);
    // The root is inactive while building, so no lifecycle runs yet.
    co->SetActive(child.active);
    BuildInto(co, child);
  }
}

}  // namespace

std::optional<SceneDescription> ParseSceneDescription(std::string_view jsonText, std::string* error) {
  return Parse<SceneDescription>(jsonText, error, [](const Json& j) { return ReadScene(j); });
}

std::optional<ObjectDescription> ParseObjectDescription(std::string_view jsonText, std::string* error) {
  return Parse<ObjectDescription>(jsonText, error, [](const Json& j) { return ReadObject(j, "", 1); });
}

std::optional<ObjectDescription> ObjectDescriptionFromJson(const Json& value, std::string* error) {
  try {
    return ReadObject(value, "", 1);
  } catch (const ParseError& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

SceneObject* detail::BuildInactiveRoot(const ObjectDescription& d) {
  SceneObject* root = SceneObject::Create(d.name, nullptr);
  root->SetActive(false);
  BuildInto(root, d);
  return root;
}

SceneObject* BuildObject(const ObjectDescription& d, SceneObject* parent, bool keepWorld) {
  SceneObject* root = detail::BuildInactiveRoot(d);
  if (parent && !root->SetParent(parent, keepWorld)) {
    DestroyImmediate(root);
    return nullptr;
  }
  root->SetActive(d.active);
  return root;
}

namespace {

constexpr int kTemplateHolderScene = -3;  // listed by no scene, unloaded by none

SceneObject* TemplateHolder() {
  static auto* holder = new Ref<SceneObject>();
  if (SceneObject* h = holder->Get()) return h;
  const int sceneId = SceneObject::NewRootSceneId();
  SceneObject::SetNewRootSceneId(kTemplateHolderScene);
  SceneObject* h = SceneObject::Create("[templates]");
  SceneObject::SetNewRootSceneId(sceneId);
  h->SetActive(false);
  *holder = h;
  return h;
}

}  // namespace

struct Template::State {
  ObjectDescription description;
  Ref<SceneObject> live;
  ~State() {
    if (SceneObject* o = live.Get()) DestroyImmediate(o);
  }
};

Template::Template(ObjectDescription description) : state_(std::make_shared<State>()) {
  state_->description = std::move(description);
}

const ObjectDescription& Template::Description() const {
  static const ObjectDescription empty;
  return state_ ? state_->description : empty;
}

SceneObject* Template::Object() const {
  if (!state_) {
    EngineLog::Error("an empty template has no object");
    return nullptr;
  }
  if (SceneObject* o = state_->live.Get()) return o;
  state_->live = BuildObject(state_->description, TemplateHolder(), false);
  return state_->live.Get();
}

std::optional<Template> Template::FromJson(std::string_view jsonText) {
  std::string error;
  auto d = ParseObjectDescription(jsonText, &error);
  if (!d) {
    EngineLog::Error("template description refused: " + error);
    return std::nullopt;
  }
  return Template(std::move(*d));
}

SceneObject* Template::Clone(SceneObject* parent, bool keepWorld) const {
  SceneObject* original = Object();
  return original ? Instantiate(original, parent, keepWorld) : nullptr;
}

SceneObject* Template::Clone(Vector3 position, Quaternion rotation, SceneObject* parent) const {
  SceneObject* original = Object();
  return original ? Instantiate(original, position, rotation, parent) : nullptr;
}

}  // namespace engine
