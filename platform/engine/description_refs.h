#pragma once
// References written in scene and template descriptions (scene-format.md):
//
//   {"object": "Panel/Title"}                      the scene object at that path
//   {"component": "Panel/Title", "type": "Text"}   a component of it (by its
//                                                  registered type name; without
//                                                  "type", the first component of
//                                                  the field's own type)
//   {"asset": "ui/icons/star"}                     an asset by its address
//   null                                           no reference
//
// Paths are resolved while a description is built, after every object of it
// exists: in a template they start below the template's root ("" is the root
// itself), in a scene their first step names a root object. Assets are looked
// up through SceneAssets. A reference that points nowhere is a FieldError.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/object.h"

namespace engine {

class SceneObject;
class Component;

// The description being built, for resolving paths (set by the builder).
class DescriptionContext {
 public:
  virtual ~DescriptionContext() = default;
  // The object at path; nullptr when there is none.
  virtual SceneObject* FindObject(std::string_view path) const = 0;

  static const DescriptionContext* Current();

  // Makes a context current for a scope.
  class Scope {
   public:
    explicit Scope(const DescriptionContext* context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const DescriptionContext* previous_;
  };
};

// Where asset references of descriptions are looked up: assets added by
// address, then the resolver (the asset layer installs one).
class SceneAssets {
 public:
  using Resolver = std::function<std::shared_ptr<Object>(std::string_view address)>;
  static void Add(std::string address, std::shared_ptr<Object> asset);
  static void SetResolver(Resolver resolver);
  // nullptr when no asset has that address.
  static std::shared_ptr<Object> Find(std::string_view address);
  static void Reset();
};

namespace detail {
// The object a {"object": ...} or {"component": ...} reference names; throws
// FieldError when it is malformed or points nowhere. *component is set to
// the "type" name for component references ("" without one), and
// *isComponent tells which form was written.
SceneObject* ReferencedObject(const nlohmann::json& v, bool* isComponent, std::string* typeName);
// The component of a registered type name on the object (nullptr when none).
Component* ComponentByTypeName(const SceneObject& object, std::string_view typeName);
// The first component of the object that `fits`, the transform last.
Component* FirstComponent(const SceneObject& object, bool (*fits)(const Component&));
// {"asset": address}: the asset; throws FieldError when missing.
std::shared_ptr<Object> ReferencedAsset(const nlohmann::json& v);
[[noreturn]] void ThrowReferenceError(const std::string& what);
}  // namespace detail

}  // namespace engine
