/*
 * Turns JSON into description structs and turns those into live object trees. Parsing runs from
 * Parse down through the Read functions, where the first shape error throws a ParseError that the
 * public functions turn into nullopt plus a message. Building goes through a Builder: Root is
 * called for each root, then Finish once, and a builder that never finished destroys its roots
 * when it goes out of scope. BuildObject adds parenting and activation on top, and Template keeps
 * one such object under a hidden holder as the source of its clones.
 */
#include "platform/engine/scene_description.h"

#include <stdexcept>

#include "platform/engine/clone.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A shape error with the path of the value it was found at.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty path happens when a lone object is read, since its root has no name in the text; the
// message then starts with "top level".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ParseError((where.empty() ? std::string("top level") : where) + ": " + what);
}

// ReadField knows nothing of the place in the document, so its error is thrown again as a
// ParseError that carries the path.
Vector3 ReadVector(const Json& v, const std::string& where) {
  try {
    return ReadField<Vector3>(v);
  } catch (const FieldError& e) {
    Fail(where, e.what());
  }
}

// Members that are absent leave the defaults in out. The caller passes the path of the object, not
// of the transform: "objects[0]" gives "objects[0].transform.scale" in an error.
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

Vector2 ReadVector2(const Json& v, const std::string& where) {
  try {
    return ReadField<Vector2>(v);
  } catch (const FieldError& e) {
    Fail(where, e.what());
  }
}

RectDescription ReadRect(const Json& r, const std::string& where) {
  if (!r.is_object()) Fail(where, "must be an object");
  RectDescription out;
  // Maps each JSON member to the field it fills. A new rect member needs a row here, otherwise it
  // is refused as unknown.
  static constexpr std::pair<const char*, Vector2 RectDescription::*> kMembers[] = {
      {"anchorMin", &RectDescription::anchorMin},
      {"anchorMax", &RectDescription::anchorMax},
      {"pivot", &RectDescription::pivot},
      {"anchoredPosition", &RectDescription::anchoredPosition},
      {"sizeDelta", &RectDescription::sizeDelta},
  };
  for (const auto& [key, v] : r.items()) {
    bool known = false;
    for (const auto& [name, member] : kMembers) {
      if (key != name) continue;
      out.*member = ReadVector2(v, where + "." + key);
      known = true;
    }
    if (!known) Fail(where + "." + key, "unknown rect member");
  }
  return out;
}

ComponentDescription ReadComponent(const Json& c, const std::string& where) {
  if (!c.is_object()) Fail(where, "a component must be an object");
  auto type = c.find("type");
  if (type == c.end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
    Fail(where, "a component needs a \"type\" name");
  }
  ComponentDescription out;
  out.type = type->get<std::string>();
  // Fields are copied without any check, because the component type may not be registered yet.
  // Builder::Finish applies them and reports those that don't fit.
  for (const auto& [key, v] : c.items()) {
    if (key != "type") out.fields[key] = v;
  }
  return out;
}

// Depth starts at 1 for a root and grows by one per level of children, so level 64 is accepted and
// level 65 refused. The limit also bounds the recursion in Builder::Create for parsed
// descriptions.
ObjectDescription ReadObject(const Json& o, const std::string& where, int depth) {
  if (depth > kMaxDescriptionDepth) Fail(where, "objects are nested too deeply");
  if (!o.is_object()) Fail(where, "an object description must be a JSON object");
  ObjectDescription out;
  for (const auto& [key, v] : o.items()) {
    // For a lone object the path is just "tag"; inside a scene it becomes "objects[0].tag".
    std::string at = where.empty() ? key : where + "." + key;
    if (key == "name") {
      if (!v.is_string()) Fail(at, "must be a string");
      out.name = v.get<std::string>();
    } else if (key == "tag") {
      if (!v.is_string()) Fail(at, "must be a string");
      out.tag = v.get<std::string>();
    } else if (key == "layer") {
      if (v.is_number_integer()) {
        // Read as 64 bits before the range check: narrowed to int first, 4294967296 could become 0
        // and pass as a valid layer.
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
      // ReadTransform puts a dot after the path, so a lone object needs a word in front:
      // "object.transform.position".
      ReadTransform(v, out, where.empty() ? std::string("object") : where);
    } else if (key == "rect") {
      out.rect = ReadRect(v, at);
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

// Brings both kinds of failure, bad JSON syntax and a wrong shape, to one result. T can't be
// deduced from the arguments, so callers name it. On success *error is left untouched.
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

// A fault while building, with the place it was found at.
struct BuildFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Join(const std::string& at, const std::string& member) { return at.empty() ? member : at + "." + member; }

// Builds descriptions in two passes: every object and component first (the
// roots inactive), then every field, so references by path find their targets.
class Builder final : public DescriptionContext {
 public:
  // sceneScope decides how FindObject reads a path: from the root names of a scene, or from the
  // single root.
  explicit Builder(bool sceneScope) : sceneScope_(sceneScope) {}
  // Covers every way out before Finish completes, exceptions included. Destroying the roots is
  // enough, since all other objects were created under one of them.
  ~Builder() override {
    if (failed_) {
      for (SceneObject* root : roots_) DestroyImmediate(root);
    }
  }

  SceneObject* Root(const ObjectDescription& d, const std::string& at) {
    // Set before the first object exists, so a fault halfway through Create is cleaned up too.
    failed_ = true;  // until Finish
    return Create(d, nullptr, at);
  }
  // Call once, after the last Root. Fields are applied in creation order: the components of an
  // object, then those of its children, depth first. The scope is held throughout so that
  // references in values can be looked up with FindObject.
  void Finish() {
    DescriptionContext::Scope scope(this);
    for (const Pending& p : pending_) {
      for (const auto& [field, value] : p.description->fields.items()) {
        try {
          ComponentRegistry::ApplyField(*p.component, p.description->type, field, value);
        } catch (const std::exception& e) {
          // Whatever a field setter throws becomes a BuildFault with the full place, such as
          // "objects[0].components[1].speed".
          throw BuildFault(Join(p.at, field) + ": " + e.what());
        }
      }
    }
    failed_ = false;
  }
  const std::vector<SceneObject*>& Roots() const { return roots_; }

  // In a scene the first path segment picks the root: "UI/Panel/Title" looks for "Panel/Title"
  // below the root "UI". The first root of that name decides, even if the rest is found only under
  // a later root with the same name. For a single object the whole path is relative to its root.
  SceneObject* FindObject(std::string_view path) const override {
    if (roots_.empty()) return nullptr;
    if (!sceneScope_) return Below(roots_.front(), path);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Without a slash the rest must be empty: npos + 1 wraps to 0 and would yield the whole path
    // again.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (SceneObject* root : roots_) {
      if (root->Name() == first) return Below(root, rest);
    }
    return nullptr;
  }

 private:
  // Points into the caller's description rather than copying it, so the description must stay
  // alive and unchanged until Finish has run.
  struct Pending {
    Component* component;
    const ComponentDescription* description;
    std::string at;
  };

  // An empty path or "." means the starting object itself.
  static SceneObject* Below(SceneObject* from, std::string_view path) {
    if (path.empty() || path == ".") return from;
    return from->FindByPath(path);
  }

  // Creates the object, its components and then its children. A root is recorded before the first
  // step that throws a BuildFault, so the destructor can reach a half-built tree.
  SceneObject* Create(const ObjectDescription& d, SceneObject* parent, const std::string& at) {
    // The kind of transform is chosen at creation; the UIRect::Of call below relies on the same
    // d.rect test.
    SceneObject* o = d.rect ? SceneObject::Create<UIRect>(d.name, parent) : SceneObject::Create(d.name, parent);
    // A root is switched off before anything is added; children keep their own flags under it.
    o->SetActive(parent ? d.active : false);
    if (!parent) roots_.push_back(o);  // destroyed again on a fault
    o->SetTag(d.tag);
    int layer = d.layer;
    if (!d.layerName.empty()) {
      // Layer names are looked up at build time, and an unknown one stops the build instead of
      // falling back to layer 0.
      layer = LayerNames::IndexOf(d.layerName);
      if (layer < 0) throw BuildFault(Join(at, "layer") + ": unknown layer name \"" + d.layerName + "\"");
    }
    o->SetLayer(layer);
    auto* t = o->Transform();
    t->SetLocalPosition(d.position);
    t->SetLocalEulerAngles(d.rotation);
    t->SetLocalScale(d.scale);
    if (d.rect) {
      UIRect* r = UIRect::Of(o);
      r->SetAnchors(d.rect->anchorMin, d.rect->anchorMax);
      r->SetPivot(d.rect->pivot);
      r->SetSizeDelta(d.rect->sizeDelta);
      r->SetAnchoredPosition(d.rect->anchoredPosition);
    }
    for (size_t i = 0; i < d.components.size(); ++i) {
      const ComponentDescription& c = d.components[i];
      const std::string cat = Join(at, "components[" + std::to_string(i) + "]");
      if (!ComponentRegistry::Has(c.type)) throw BuildFault(cat + ": unknown component type \"" + c.type + "\"");
      const ComponentClass* cls = ComponentRegistry::Find(c.type);
      // Find may return null for a type that Has accepts; such a type skips the CanAdd test and
      // Add alone decides.
      if (cls && !cls->CanAdd()) throw BuildFault(cat + ": component type \"" + c.type + "\" cannot be added");
      Component* component = ComponentRegistry::Add(*o, c.type);
      if (!component) throw BuildFault(cat + ": the object refused a \"" + c.type + "\" component");
      // Only queued: a field may refer to an object or component that is created later.
      pending_.push_back({component, &c, cat});
    }
    for (size_t i = 0; i < d.children.size(); ++i) {
      Create(d.children[i], o, Join(at, "children[" + std::to_string(i) + "]"));
    }
    return o;
  }

  bool sceneScope_;
  bool failed_ = false;
  std::vector<SceneObject*> roots_;
  std::vector<Pending> pending_;
};

std::string Source(const std::string& source) { return source.empty() ? std::string("description") : source; }

}  // namespace

std::optional<SceneDescription> ParseSceneDescription(std::string_view jsonText, std::string* error) {
  return Parse<SceneDescription>(jsonText, error, [](const Json& j) { return ReadScene(j); });
}

std::optional<ObjectDescription> ParseObjectDescription(std::string_view jsonText, std::string* error) {
  return Parse<ObjectDescription>(jsonText, error, [](const Json& j) { return ReadObject(j, "", 1); });
}

// The value is already parsed, so there is no syntax error to catch here, only shape errors.
std::optional<ObjectDescription> ObjectDescriptionFromJson(const Json& value, std::string* error) {
  try {
    return ReadObject(value, "", 1);
  } catch (const ParseError& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

// The caller owns the next steps: placing the root and switching it on.
SceneObject* detail::BuildInactiveRoot(const ObjectDescription& d, std::string* error) {
  Builder builder(false);
  try {
    builder.Root(d, "");
    builder.Finish();
    return builder.Roots().front();
  } catch (const BuildFault& e) {
    if (error) *error = Source(d.source) + ": " + e.what();
  }
  return nullptr;
}

// All roots share one builder, so a fault in the last removes the earlier ones too. A scene
// without objects gives an empty vector, which is not a failure.
std::optional<std::vector<SceneObject*>> detail::BuildInactiveRoots(const SceneDescription& d, std::string* error) {
  Builder builder(true);
  try {
    for (size_t i = 0; i < d.objects.size(); ++i) builder.Root(d.objects[i], "objects[" + std::to_string(i) + "]");
    builder.Finish();
    return builder.Roots();
  } catch (const BuildFault& e) {
    if (error) *error = Source(d.source) + ": " + e.what();
  }
  return std::nullopt;
}

// Activation comes last, after parenting, so lifecycle code sees the final parent as well as the
// fields. If the parent refuses the object, it is destroyed and the result is null.
SceneObject* BuildObject(const ObjectDescription& d, SceneObject* parent, bool keepWorld) {
  std::string error;
  SceneObject* root = detail::BuildInactiveRoot(d, &error);
  if (!root) {
    EngineLog::Error("can't build \"" + d.name + "\": " + error);
    return nullptr;
  }
  if (parent && !root->SetParent(parent, keepWorld)) {
    DestroyImmediate(root);
    return nullptr;
  }
  root->SetActive(d.active);
  return root;
}

namespace {

constexpr int kTemplateHolderScene = -3;  // listed by no scene, unloaded by none

// The holder is made on first use and again if it was destroyed. The scene id for new roots is
// swapped only around Create and then put back, so that other new roots keep going to their usual
// scene.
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

// Shared by all copies of a Template, so the live object goes when the last copy does. The Ref may
// already be empty if the engine destroyed the object first.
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

// Builds on first use and whenever the live object is gone. A failed build leaves live empty, so
// the next call tries again and logs again.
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

// A null original was already logged by Object, so nothing more is reported here.
SceneObject* Template::Clone(SceneObject* parent, bool keepWorld) const {
  SceneObject* original = Object();
  return original ? Instantiate(original, parent, keepWorld) : nullptr;
}

SceneObject* Template::Clone(Vector3 position, Quaternion rotation, SceneObject* parent) const {
  SceneObject* original = Object();
  return original ? Instantiate(original, position, rotation, parent) : nullptr;
}

}  // namespace engine
