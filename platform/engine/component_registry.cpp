/*
 * Maps type names to records that can create, recognize, fill and copy components, and exact C++
 * types to the record used for cloning. Lookups by name go through Types(), which declares the
 * engine's classes on first use. Data-driven creation calls Add and then SetField or ApplyField;
 * cloning calls AddCopy for each component and CopyFields once all copies exist. The JSON readers
 * report bad values by throwing, which SetField turns into a log entry and false, while ApplyField
 * passes it on.
 */
#include "platform/engine/component_registry.h"

#include <mutex>
#include <unordered_map>

#include "platform/engine/engine_components.h"
#include "platform/engine/engine_log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// An empty factory marks a type that is known by name but cannot be added; both Add overloads
// report such a type instead of creating it.
struct TypeRecord {
  std::function<Component*(SceneObject&)> factory;
  std::function<bool(const Component&)> test;
  std::map<std::string, ComponentRegistry::Setter, std::less<>> fields;
  const ComponentClass* cls = nullptr;
  std::vector<ComponentRegistry::Copier> copiers;  // member fields, then Copy() hooks
};

struct Store {
  std::map<std::string, TypeRecord, std::less<>> types;
  // The name each class was first registered under.
  std::unordered_map<std::type_index, const ComponentClass*> byClass;
  bool engineClassesDeclared = false;
};

Store& TheStore() {
  // Allocated once and never deleted, so it stays usable while other static objects are being
  // destroyed at exit.
  static auto* store = new Store();
  return *store;
}

// The engine's own classes come first, so a later registration under one of
// their names (with fields) replaces the bare declaration.
std::map<std::string, TypeRecord, std::less<>>& Types() {
  Store& store = TheStore();
  if (!store.engineClassesDeclared) {
    // Set before the call, because registrations made inside it come back through Types() and
    // would otherwise recurse without end.
    store.engineClassesDeclared = true;
    DeclareEngineComponents();
  }
  return store.types;
}

// Exact C++ type -> its record and name, for cloning. Records live in the
// map above, whose nodes never move.
struct CopyType {
  // Points at the map's own key, so it is valid only as long as the record is.
  const std::string* name;
  TypeRecord* record;
};
std::unordered_map<std::type_index, CopyType>& CopyTypes() {
  static std::unordered_map<std::type_index, CopyType> types;
  return types;
}

const CopyType* CopyTypeOf(const Component& c) {
  Types();  // a clone may be the registry's first use: the engine's classes first
  // typeid gives the object's dynamic type and the match is exact: an unregistered class derived
  // from a registered one is not found, rather than being copied as its base.
  auto it = CopyTypes().find(std::type_index(typeid(c)));
  return it == CopyTypes().end() ? nullptr : &it->second;
}

// Both counts are inclusive: with 3 and 4, arrays of three or four numbers pass and one of five
// throws. Each element must itself be a number.
std::vector<float> Numbers(const Json& v, size_t minCount, size_t maxCount, const char* what) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
    throw FieldError(std::string("expected ") + what);
  }
  std::vector<float> out;
  for (const auto& n : v) out.push_back(detail::JsonFloat(n));
  return out;
}

}  // namespace

float detail::JsonFloat(const Json& v) {
  if (!v.is_number()) throw FieldError("expected a number");
  double d = v.get<double>();
  // A finite 1e39 is above the float maximum of about 3.4e38 and is refused, since converting it
  // to float is undefined in C++. Infinity and NaN have float forms and pass.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
    throw FieldError("number out of the float range");
  }
  return static_cast<float>(d);
}

// The unnamed pointer only selects the overload by type, since C++ cannot overload on the return
// type; its value is never read.
Vector2 ReadMathField(const Json& v, Vector2*) {
  auto n = Numbers(v, 2, 2, "[x, y]");
  return {n[0], n[1]};
}

Vector3 ReadMathField(const Json& v, Vector3*) {
  auto n = Numbers(v, 3, 3, "[x, y, z]");
  return {n[0], n[1], n[2]};
}

Vector4 ReadMathField(const Json& v, Vector4*) {
  auto n = Numbers(v, 4, 4, "[x, y, z, w]");
  return {n[0], n[1], n[2], n[3]};
}

Quaternion ReadMathField(const Json& v, Quaternion*) {
  auto n = Numbers(v, 3, 3, "Euler degrees [x, y, z]");
  return Quaternion::Euler(n[0], n[1], n[2]);
}

Color ReadMathField(const Json& v, Color*) {
  auto n = Numbers(v, 3, 4, "[r, g, b] or [r, g, b, a]");
  return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

Color32 ReadMathField(const Json& v, Color32*) {
  if (!v.is_array() || v.size() < 3 || v.size() > 4) {
    throw FieldError("expected bytes [r, g, b] or [r, g, b, a]");
  }
  // Alpha starts at 255, so [10, 20, 30] becomes {10, 20, 30, 255}.
  uint8_t b[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < v.size(); ++i) b[i] = ReadField<uint8_t>(v[i]);
  return {b[0], b[1], b[2], b[3]};
}

void ComponentRegistry::AddType(const std::string& typeName, Factory factory, TypeTest test) {
  // Registering a name again reuses its record, so pointers held in CopyTypes() stay valid. Fields
  // and copiers are emptied, which is why AddField and AddCopier must come after this call.
  auto& rec = Types()[typeName];
  rec.factory = std::move(factory);
  rec.test = std::move(test);
  rec.fields.clear();
  rec.copiers.clear();
}

void ComponentRegistry::AddCopyType(const std::string& typeName, std::type_index type) {
  // The name must already be registered, because the entry's key and record are used without a
  // check.
  auto it = Types().find(typeName);
  // A C++ type registered under two names copies through the later one.
  std::erase_if(CopyTypes(), [&](const auto& entry) { return entry.second.record == &it->second; });
  // After the erase above, a record serves one C++ type at a time: if a name moves from class A to
  // class B, A no longer clones through it.
  CopyTypes()[type] = CopyType{&it->first, &it->second};
}

void ComponentRegistry::AddCopier(const std::string& typeName, Copier copier) {
  Types()[typeName].copiers.push_back(std::move(copier));
}

std::string ComponentRegistry::TypeNameOf(const Component& component) {
  const CopyType* t = CopyTypeOf(component);
  return t ? *t->name : std::string();
}

Component* ComponentRegistry::AddCopy(const Component& original, SceneObject& to) {
  const CopyType* t = CopyTypeOf(original);
  if (!t) return nullptr;
  Component* copy = t->record->factory(to);
  // While a clone is built its tree is inactive, so this only stores the flag and runs no
  // OnEnable.
  if (copy) copy->SetEnabled(original.Enabled());
  return copy;
}

void ComponentRegistry::CopyFields(const Component& original, Component& copy, const CloneMap& map) {
  const CopyType* t = CopyTypeOf(copy);
  if (!t) return;
  // Copiers run in the order they were added, so a later one can build on or overwrite what an
  // earlier one set.
  for (const auto& copier : t->record->copiers) copier(original, copy, map);
}


void ComponentRegistry::RecordClass(const std::string& typeName, const ComponentClass& cls) {
  Types()[typeName].cls = &cls;
  // emplace keeps an existing entry, and name_ is written only while empty. A class recorded as
  // "A" and then "B" is found under both names, but its Name() stays "A".
  TheStore().byClass.emplace(cls.Type(), &cls);
  if (cls.name_.empty()) cls.name_ = typeName;
}

void ComponentRegistry::Declare(const std::string& typeName, const ComponentClass& cls) {
  // Declaring the same class under the same name again changes nothing, so fields added since are
  // not wiped by AddType.
  if (Find(typeName) == &cls) return;
  Factory factory;
  // Capturing by reference relies on the class object outliving the registry's records; those from
  // ComponentClass::Of live for the whole process.
  if (cls.CanAdd()) factory = [&cls](SceneObject& o) { return cls.AddTo(o); };
  AddType(typeName, std::move(factory), [&cls](const Component& c) { return cls.Matches(c); });
  RecordClass(typeName, cls);
  // A class known only by declaration still clones (as a fresh component);
  // one registered with fields keeps the copy of its registration.
  if (cls.CanAdd() && !CopyTypes().contains(cls.Type())) AddCopyType(typeName, cls.Type());
}

const ComponentClass* ComponentRegistry::Find(std::string_view typeName) {
  // Null means either an unknown name or a record that was never given a class.
  auto it = Types().find(typeName);
  return it == Types().end() ? nullptr : it->second.cls;
}

const ComponentClass* ComponentRegistry::Find(std::type_index type) {
  // Called only for its effect: byClass is filled by declarations, so the engine's classes must be
  // declared before the search.
  Types();
  auto& byClass = TheStore().byClass;
  auto it = byClass.find(type);
  return it == byClass.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() {
  std::vector<std::string> out;
  for (const auto& [name, record] : Types()) out.push_back(name);
  return out;
}

Component* ComponentRegistry::Add(SceneObject& object, const ComponentClass& cls) {
  if (!cls.CanAdd()) {
    EngineLog::Error("component type \"" + cls.Name() + "\" cannot be added to object \"" + object.Name() + "\"");
    return nullptr;
  }
  return cls.AddTo(object);
}

void ComponentRegistry::AddField(const std::string& typeName, std::string field, Setter setter) {
  // Creates the record if the name is new; a second setter for the same field replaces the first.
  Types()[typeName].fields[std::move(field)] = std::move(setter);
}

bool ComponentRegistry::Has(std::string_view typeName) {
  return Types().find(typeName) != Types().end();
}

std::vector<std::string> ComponentRegistry::FieldNames(std::string_view typeName) {
  std::vector<std::string> out;
  auto it = Types().find(typeName);
  if (it == Types().end()) return out;
  for (const auto& [name, setter] : it->second.fields) out.push_back(name);
  return out;
}

Component* ComponentRegistry::Add(SceneObject& object, std::string_view typeName) {
  auto it = Types().find(typeName);
  if (it == Types().end()) {
    EngineLog::Error("unknown component type \"" + std::string(typeName) + "\" on object \"" +
                     object.Name() + "\"");
    return nullptr;
  }
  if (!it->second.factory) {
    EngineLog::Error("component type \"" + std::string(typeName) + "\" cannot be added to object \"" +
                     object.Name() + "\"");
    return nullptr;
  }
  return it->second.factory(object);
}

// The throwing counterpart of SetField: it logs nothing, and whatever the setter throws reaches
// the caller.
void ComponentRegistry::ApplyField(Component& component, std::string_view typeName, std::string_view field,
                                   const Json& value) {
  auto it = Types().find(typeName);
  if (it == Types().end()) throw FieldError("unknown component type \"" + std::string(typeName) + "\"");
  // Checked before the field lookup, so a setter never runs on a component that fails its type's
  // test.
  if (!it->second.test(component)) throw FieldError("the component is of another type");
  auto f = it->second.fields.find(field);
  if (f == it->second.fields.end()) {
    throw FieldError("unknown field of component type \"" + std::string(typeName) + "\"");
  }
  f->second(component, value);
}

bool ComponentRegistry::SetField(Component& component, std::string_view typeName,
                                 std::string_view field, const Json& value) {
  // Builds the message text only when called, so a successful set assembles no strings for it.
  auto where = [&] {
    return "field \"" + std::string(field) + "\" of component \"" + std::string(typeName) +
           "\" on object \"" + component.Name() + "\"";
  };
  auto it = Types().find(typeName);
  if (it == Types().end()) {
    EngineLog::Error("cannot set " + where() + ": unknown component type");
    return false;
  }
  if (!it->second.test(component)) {
    EngineLog::Error("cannot set " + where() + ": the component is of another type");
    return false;
  }
  auto f = it->second.fields.find(field);
  if (f == it->second.fields.end()) {
    // An unknown field is only a warning, unlike a wrong type or a bad value, but the result is
    // still false.
    EngineLog::Warning("unknown " + where() + " ignored");
    return false;
  }
  try {
    f->second(component, value);
    return true;
  } catch (const std::exception& e) {
    EngineLog::Error("bad value for " + where() + ": " + e.what());
    return false;
  }
}

void ComponentRegistry::Clear() {
  // These entries point into store.types, so they go first. Resetting the flag below makes the
  // next Types() call declare the engine's classes again, while names already written into class
  // objects remain.
  CopyTypes().clear();
  Store& store = TheStore();
  store.types.clear();
  store.byClass.clear();
  store.engineClassesDeclared = false;
}

// Also accepts a component of a derived class, since the match is a dynamic_cast; with several
// matches, the first in Components() order wins.
Component* ComponentClass::FindOn(const SceneObject& object) const {
  for (Component* c : object.Components()) {
    if (!c->IsDestroyed() && match_(*c)) return c;
  }
  return nullptr;
}

}  // namespace engine
