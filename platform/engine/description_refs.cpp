/*
 * Turns the references written in JSON descriptions into live objects, components and assets.
 * Object paths go through the context that a Scope has made current on this thread, while asset
 * addresses go through a process-wide table and then an optional resolver. Malformed or unresolved
 * references end in a FieldError, so callers of the two Referenced functions get a non-null result
 * or an exception.
 */
#include "platform/engine/description_refs.h"

#include <map>

#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace engine {
namespace {

// Set per thread, so a description being built on one thread does not affect path lookups on
// another.
thread_local const DescriptionContext* t_current = nullptr;

struct AssetTable {
  std::map<std::string, std::shared_ptr<Object>, std::less<>> byAddress;
  SceneAssets::Resolver resolver;
};

AssetTable& Assets() {
  static auto* table = new AssetTable();
  return *table;
}

// This step clears the added assets but keeps the resolver, whereas SceneAssets::Reset drops both.
const bool kResetRegistered = [] {
  AddResetStep([] { Assets().byAddress.clear(); });
  return true;
}();

// The key must be present, as the iterator is used without an end check; callers test with
// contains first. The returned reference points into v and lives no longer than it.
const std::string& TextMember(const nlohmann::json& v, const char* key) {
  auto it = v.find(key);
  if (!it->is_string()) detail::ThrowReferenceError(std::string("\"") + key + "\" must be a text");
  return it->get_ref<const std::string&>();
}

}  // namespace

const DescriptionContext* DescriptionContext::Current() { return t_current; }
// Remembers the context it replaces, so scopes can nest: when an inner one ends, the outer context
// is current again. Scopes must end in reverse order of creation.
DescriptionContext::Scope::Scope(const DescriptionContext* context) : previous_(t_current) { t_current = context; }
DescriptionContext::Scope::~Scope() { t_current = previous_; }

void SceneAssets::Add(std::string address, std::shared_ptr<Object> asset) {
  Assets().byAddress[std::move(address)] = std::move(asset);
}
void SceneAssets::SetResolver(Resolver resolver) { Assets().resolver = std::move(resolver); }
std::shared_ptr<Object> SceneAssets::Find(std::string_view address) {
  auto& t = Assets();
  // An added asset wins over the resolver for the same address. What the resolver returns is not
  // stored here, so it is asked again each time.
  if (auto it = t.byAddress.find(address); it != t.byAddress.end()) return it->second;
  return t.resolver ? t.resolver(address) : nullptr;
}
void SceneAssets::Reset() {
  Assets().byAddress.clear();
  Assets().resolver = nullptr;
}

namespace detail {

// Defined here so that the header can report a FieldError without including the component
// registry, which itself includes that header.
void ThrowReferenceError(const std::string& what) { throw FieldError(what); }

SceneObject* ReferencedObject(const nlohmann::json& v, bool* isComponent, std::string* typeName) {
  if (!v.is_object()) ThrowReferenceError("expected a reference ({\"object\": path} or {\"component\": path})");
  const bool object = v.contains("object");
  const bool component = v.contains("component");
  // Equal flags mean that both members or neither were given.
  if (object == component) ThrowReferenceError("a reference names exactly one of \"object\" and \"component\"");
  for (const auto& [key, value] : v.items()) {
    if (key != "object" && key != "component" && key != "type") {
      ThrowReferenceError("unknown reference member \"" + key + "\"");
    }
  }
  if (object && v.contains("type")) ThrowReferenceError("an object reference has no \"type\"");
  const std::string& path = TextMember(v, object ? "object" : "component");
  *isComponent = component;
  *typeName = component && v.contains("type") ? TextMember(v, "type") : std::string();
  // Checked after the shape, so a malformed reference is reported as such even when no description
  // is being built.
  const DescriptionContext* context = DescriptionContext::Current();
  if (!context) ThrowReferenceError("references by path are resolved only while a description is built");
  SceneObject* found = context->FindObject(path);
  if (!found) ThrowReferenceError("no object at path \"" + path + "\"");
  return found;
}

Component* ComponentByTypeName(const SceneObject& object, std::string_view typeName) {
  for (Component* c : object.Components()) {
    // Compares the exact registered type, so a component of a derived class does not match the
    // name of its base.
    if (ComponentRegistry::TypeNameOf(*c) == typeName) return c;
  }
  return nullptr;
}

Component* FirstComponent(const SceneObject& object, bool (*fits)(const Component&)) {
  // The transform only when nothing else fits (a Ref<Component> means a behaviour).
  Component* transform = object.Transform();
  for (Component* c : object.Components()) {
    if (c != transform && fits(*c)) return c;
  }
  // For an object holding just its transform, a test that accepts every component returns the
  // transform.
  return fits(*transform) ? transform : nullptr;
}

std::shared_ptr<Object> ReferencedAsset(const nlohmann::json& v) {
  // The size test refuses extra members, so an asset reference with a "type" beside it throws.
  if (!v.is_object() || v.size() != 1 || !v.contains("asset")) ThrowReferenceError("expected {\"asset\": address}");
  const std::string& address = TextMember(v, "asset");
  auto asset = SceneAssets::Find(address);
  if (!asset) ThrowReferenceError("no asset at address \"" + address + "\"");
  return asset;
}

}  // namespace detail
}  // namespace engine
