/*
 * Reads the JSON lists written for script components into typed host values, copies those lists
 * for clones, and registers both steps with the component registry. Each reader builds its new
 * list in a local and stores it only after the last item, so a fault thrown on the way leaves the
 * component's former list untouched. Faults are FieldErrors that gain context as they travel
 * outwards: first the member's name, then the item's index. The copies duplicate the items
 * themselves and pass their object references through the CloneMap.
 */
#include "script/components/authored_fields.h"

#include <functional>
#include <map>
#include <string>

#include "platform/engine/ui/event_actions.h"
#include "script/brenn_avoid_strip.h"
#include "script/components/collider_trigger.h"
#include "script/components/js_animator_event.h"
#include "script/components/js_node_sprite.h"
#include "script/components/ui_button_audio.h"
#include "script/game_launcher.h"

namespace script {
namespace {

using engine::FieldError;
using engine::ReadField;
using Json = nlohmann::json;

// Reads the items of a list; a fault names the item ("[2].value: ...").
template <class F>
void ForEachItem(const Json& v, F&& read) {
  // A JSON null is refused here too; an empty array is accepted and simply never calls read.
  if (!v.is_array()) throw FieldError("expected an array");
  for (size_t i = 0; i < v.size(); ++i) {
    try {
      if (!v[i].is_object()) throw FieldError("expected an object");
      read(v[i]);
    } catch (const FieldError& e) {
      // The index goes in front of what the inner readers said, so a bad name in the third item
      // reads "[2] name: ...". Only FieldError is caught, so other exceptions pass without an
      // index.
      throw FieldError("[" + std::to_string(i) + "] " + e.what());
    }
  }
}

// Reads one member as T and puts its key in front of a conversion fault. The at call throws for an
// absent key, so the optional "value" is tested with contains before coming here.
template <class T>
T Member(const Json& item, const char* key) {
  try {
    return ReadField<T>(item.at(key));
  } catch (const FieldError& e) {
    throw FieldError(std::string(key) + ": " + e.what());
  }
}

// Makes a misspelt member an error instead of silently ignoring it. It does not check that the
// listed members are present.
void OnlyMembers(const Json& item, std::initializer_list<const char*> keys) {
  for (const auto& [key, value] : item.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) throw FieldError("unknown member \"" + key + "\"");
  }
}

using PropertySetter = std::function<void(UiPropertyItem&, const Json&)>;

// M is deduced from the member pointer, so the field's own declared type selects the ReadField
// conversion and a table row cannot disagree with the struct.
template <class M>
std::pair<const std::string, PropertySetter> PropertyMember(const char* name, M UiPropertyItem::*member) {
  return {name, [member](UiPropertyItem& item, const Json& v) { item.*member = ReadField<M>(v); }};
}

// Built on the first call and shared afterwards. A new UiPropertyItem field needs a row here to be
// readable, and a reference field also needs a Remap in CopyProperty.
const std::map<std::string, PropertySetter>& PropertyMembers() {
  static const std::map<std::string, PropertySetter> members = {
      PropertyMember("propertyName", &UiPropertyItem::propertyName),
      PropertyMember("obj", &UiPropertyItem::obj),
      PropertyMember("selected", &UiPropertyItem::selected),
      PropertyMember("selectedIndex", &UiPropertyItem::selectedIndex),
      PropertyMember("valueType", &UiPropertyItem::valueType),
      PropertyMember("boolValue", &UiPropertyItem::boolValue),
      PropertyMember("stringValue", &UiPropertyItem::stringValue),
      PropertyMember("floatValue", &UiPropertyItem::floatValue),
      PropertyMember("vector2", &UiPropertyItem::vector2),
      PropertyMember("vector3", &UiPropertyItem::vector3),
      PropertyMember("color", &UiPropertyItem::color),
      PropertyMember("texture2D", &UiPropertyItem::texture2D),
      PropertyMember("sprite", &UiPropertyItem::sprite),
      PropertyMember("gameObject", &UiPropertyItem::gameObject),
      PropertyMember("material", &UiPropertyItem::material),
  };
  return members;
}

constexpr std::pair<const char*, VariableType> kVariableKinds[] = {
    {"Object", VariableType::Object},   {"GameObject", VariableType::GameObject}, {"Component", VariableType::Component},
    {"Boolean", VariableType::Boolean}, {"Integer", VariableType::Integer},       {"Float", VariableType::Float},
    {"String", VariableType::String},   {"Color", VariableType::Color},           {"Vector2", VariableType::Vector2},
    {"Vector3", VariableType::Vector3}, {"Vector4", VariableType::Vector4},
};

// Accepts a kind as an exact, case-sensitive name from kVariableKinds or as the enumerator's
// number.
VariableType ReadKind(const Json& v) {
  if (v.is_string()) {
    for (auto& [name, kind] : kVariableKinds)
      if (v.get_ref<const std::string&>() == name) return kind;
    throw FieldError("kind: unknown variable kind \"" + v.get<std::string>() + "\"");
  }
  int n = 0;
  try {
    n = ReadField<int>(v);
  } catch (const FieldError& e) {
    throw FieldError(std::string("kind: ") + e.what());
  }
  // Checked before the cast, with Vector4 taken as the highest enumerator: a kind numbered above
  // it would be refused until this bound is moved.
  if (n < 0 || n > static_cast<int>(VariableType::Vector4)) throw FieldError("kind: out of range");
  return static_cast<VariableType>(n);
}

// The kind decides how "value" is parsed, so it has to be known first. An absent value gives a
// default VariableValue, whatever the kind.
VariableValue ReadVariableValue(VariableType kind, const Json& item) {
  if (!item.contains("value")) return VariableValue{};
  switch (kind) {
    case VariableType::Object: return Member<engine::Ref<engine::Object>>(item, "value").Get();
    // Converting to the base pointer gives all three reference kinds the same type,
    // engine::Object*, on the way into VariableValue.
    case VariableType::GameObject: return static_cast<engine::Object*>(Member<engine::Ref<engine::SceneObject>>(item, "value").Get());
    case VariableType::Component: return static_cast<engine::Object*>(Member<engine::Ref<engine::Component>>(item, "value").Get());
    case VariableType::Boolean: return Member<bool>(item, "value");
    case VariableType::Integer: return Member<int32_t>(item, "value");
    case VariableType::Float: return Member<float>(item, "value");
    case VariableType::String: return Member<std::string>(item, "value");
    case VariableType::Color: return Member<engine::Color>(item, "value");
    case VariableType::Vector2: return Member<engine::Vector2>(item, "value");
    case VariableType::Vector3: return Member<engine::Vector3>(item, "value");
    case VariableType::Vector4: return Member<engine::Vector4>(item, "value");
  }
  return VariableValue{};
}

}  // namespace

void ReadJsArgs(JsBehaviour& behaviour, const Json& v) {
  std::vector<JsArg> args;
  ForEachItem(v, [&](const Json& item) {
    OnlyMembers(item, {"name", "value"});
    JsArg arg;
    arg.name = Member<std::string>(item, "name");
    // An argument without "value" keeps its default reference, so scripts can still find it by
    // name and count it.
    if (item.contains("value")) arg.value = Member<engine::Ref<engine::Object>>(item, "value");
    args.push_back(std::move(arg));
  });
  // Assigning also engages the optional: an empty JSON array leaves an empty list, not an absent
  // one.
  behaviour.args = std::move(args);
}

// Keeps the difference between absent and empty args, though GetArgValue and GetArgCount treat
// both alike.
void CopyJsArgs(const JsBehaviour& from, JsBehaviour& to, const engine::CloneMap& map) {
  if (!from.args) {
    to.args.reset();
    return;
  }
  std::vector<JsArg> args;
  for (const JsArg& a : *from.args) args.push_back({a.name, map.Remap(a.value)});
  to.args = std::move(args);
}

// No member is required, so an empty object gives an item with the struct's defaults. With
// propertyName "speed", valueType 2 and floatValue 1.5, three setters run and the other fields
// keep their defaults. Nothing checks that valueType matches the value member supplied.
void ReadProperty(JsNode& node, const Json& v) {
  std::vector<std::shared_ptr<UiPropertyItem>> items;
  ForEachItem(v, [&](const Json& entry) {
    auto item = std::make_shared<UiPropertyItem>();
    for (const auto& [key, value] : entry.items()) {
      auto it = PropertyMembers().find(key);
      if (it == PropertyMembers().end()) throw FieldError("unknown member \"" + key + "\"");
      try {
        it->second(*item, value);
      } catch (const FieldError& e) {
        // ForEachItem adds the index around this, giving for example "[0] floatValue: ...".
        throw FieldError(key + ": " + e.what());
      }
    }
    items.push_back(std::move(item));
  });
  node.Property = std::move(items);
}

// The target is cleared before the source is read, so from and to must be different nodes.
void CopyProperty(const JsNode& from, JsNode& to, const engine::CloneMap& map) {
  to.Property.clear();
  for (const auto& original : from.Property) {
    if (!original) {
      // A null entry keeps its place so that later items have the same index in the clone.
      to.Property.push_back(nullptr);
      continue;
    }
    // Copies the item, not the shared pointer; otherwise a script changing the clone's item would
    // change the original's as well.
    auto item = std::make_shared<UiPropertyItem>(*original);
    // The copied references still name the original's objects. Each Ref field of the struct is
    // remapped here, and one left out would keep pointing outside the clone.
    item->obj = map.Remap(original->obj);
    item->selected = map.Remap(original->selected);
    item->texture2D = map.Remap(original->texture2D);
    item->sprite = map.Remap(original->sprite);
    item->gameObject = map.Remap(original->gameObject);
    item->material = map.Remap(original->material);
    to.Property.push_back(std::move(item));
  }
}

void ReadVariables(UIVariables& variables, const Json& v) {
  VariableArray array;
  // Allocated up front so that an empty JSON array gives an empty list rather than a null one, a
  // difference CopyVariables preserves.
  array.variables = std::make_shared<VariableList>();
  ForEachItem(v, [&](const Json& item) {
    OnlyMembers(item, {"name", "kind", "value"});
    if (!item.contains("kind")) throw FieldError("kind: missing");
    // For kind "Integer" and value 5, ReadKind returns Integer, ReadVariableValue then reads an
    // int32_t, and Add receives both.
    const VariableType kind = ReadKind(item.at("kind"));
    const VariableValue value = ReadVariableValue(kind, item);
    try {
      array.Add(Member<std::string>(item, "name"), value, kind);
    } catch (const std::exception& e) {  // a value the kind refuses
      // ForEachItem catches FieldError alone, so other standard exceptions are converted here to
      // receive the item's index.
      throw FieldError(std::string("value: ") + e.what());
    }
  });
  variables.Variables() = std::move(array);
}

// Builds the whole copy before replacing the target's array. A null list stays null, and null
// entries keep their positions.
void CopyVariables(const UIVariables& from, UIVariables& to, const engine::CloneMap& map) {
  const VariableArray& source = from.Variables();
  VariableArray copy;
  if (source.variables) {
    copy.variables = std::make_shared<VariableList>();
    for (const auto& original : *source.variables) {
      if (!original) {
        copy.variables->push_back(nullptr);
        continue;
      }
      auto v = std::make_shared<Variable>(*original);
      // The copy constructor has taken over the other fields; only the object reference depends on
      // which subtree was cloned.
      v->objectValue = map.Remap(original->objectValue);
      copy.variables->push_back(std::move(v));
    }
  }
  to.Variables() = std::move(copy);
}

namespace {

// T must derive from JsBehaviour, since the field pointer and both helpers work on that base.
// Registering the concrete type lets derived forwarders share one description format.
template <class T>
void RegisterBehaviour(const char* name) {
  engine::ComponentRegistry::Register<T>(name)
      .Field("ModuleName", &JsBehaviour::ModuleName)
      .Field("args", [](T& c, const Json& v) { ReadJsArgs(c, v); })
      .Copy([](const T& from, T& to, const engine::CloneMap& map) { CopyJsArgs(from, to, map); });
}

template <class T>
void RegisterNode(const char* name) {
  engine::ComponentRegistry::Register<T>(name)
      .Field("FileName", &JsNode::FileName)
      .Field("Property", [](T& c, const Json& v) { ReadProperty(c, v); })
      .Copy([](const T& from, T& to, const engine::CloneMap& map) { CopyProperty(from, to, map); });
}

}  // namespace

// The strings are the type and field names descriptions use, so changing one breaks the
// descriptions that contain it.
void RegisterScriptComponents() {
  RegisterBehaviour<JsBehaviour>("JsBehaviour");
  RegisterBehaviour<JsAnimatorEvent>("JsAnimatorEvent");
  RegisterBehaviour<ColliderTrigger>("ColliderTrigger");
  RegisterNode<JsNode>("JsNode");
  RegisterNode<JsNodeSprite>("JsNodeSprite");
  engine::ComponentRegistry::Register<UIVariables>("UIVariables")
      .Field("variables", [](UIVariables& c, const Json& v) { ReadVariables(c, v); })
      .Copy([](const UIVariables& from, UIVariables& to, const engine::CloneMap& map) { CopyVariables(from, to, map); });
  engine::ComponentRegistry::Register<UIButtonAudio>("UIButtonAudio").Field("audioName", &UIButtonAudio::audioName);
  // Makes Play available by name to listeners written in a description, apart from the component's
  // own click handling.
  engine::EventActions::Register<UIButtonAudio>("Play", &UIButtonAudio::Play);
  engine::ComponentRegistry::Register<GameLauncher>("GameLauncher")
      .Field("EntryScript", &GameLauncher::EntryScript)
      .Field("AppFrameRate", &GameLauncher::AppFrameRate)
      .Field("SkipGuide", &GameLauncher::SkipGuide)
      .Field("UseUID", &GameLauncher::UseUID);
  engine::ComponentRegistry::Register<BrennAvoidStrip>("BrennAvoidStrip");
}

}  // namespace script
