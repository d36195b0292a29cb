#pragma once
// A component type as the scripts pass it to the extension libraries ("give
// me the component of this type"): a view of the engine's component class
// (engine::ComponentClass, the component registry's entry), adding what the
// libraries need. One view exists per class: ComponentType::Of<T>() and
// ComponentType::For(cls) return the same object, so views compare by
// address.
//
// A view can always find components of its class; it can add one only when
// the class is addable (default-constructible and not the transform, which
// every scene object has exactly one of). Adding through a view that cannot
// add raises runtime::ArgumentError.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component_class.h"
#include "platform/engine/scene_object.h"
#include "runtime/type_name.h"

namespace extensions {

class ComponentType {
 public:
  // The view of T. Its name is the registry's name of T once T is
  // registered, else T::TypeFullName() when T names itself, else the name
  // given on the first call (or "Component").
  template <class T>
  static const ComponentType& Of(std::string_view name = {});
  // The view of a class (named after the class, or "Component").
  static const ComponentType& For(const engine::ComponentClass& cls);

  const std::string& Name() const { return cls_.Name().empty() ? name_ : cls_.Name(); }
  const engine::ComponentClass& Class() const { return cls_; }
  bool CanAdd() const { return cls_.CanAdd(); }
  bool Matches(const engine::Component& component) const { return cls_.Matches(component); }

  // The first live component of this class on the object, or nullptr.
  engine::Component* FindOn(const engine::SceneObject& object) const;
  // Every live component of this class on the object and its descendants,
  // parent before children; objects not active in the hierarchy are skipped
  // (with their subtrees) unless includeInactive.
  std::vector<engine::Component*> FindInChildren(const engine::SceneObject& object,
                                                 bool includeInactive) const;
  // Adds a new component of this class; runtime::ArgumentError when the class
  // cannot be added, nullptr when the engine refuses (a dying object).
  engine::Component* AddTo(engine::SceneObject& object) const;

  ComponentType(const ComponentType&) = delete;
  ComponentType& operator=(const ComponentType&) = delete;

 private:
  ComponentType(const engine::ComponentClass& cls, std::string name) : cls_(cls), name_(std::move(name)) {}
  static const ComponentType& For(const engine::ComponentClass& cls, std::string_view name);

  const engine::ComponentClass& cls_;
  std::string name_;
};

template <class T>
const ComponentType& ComponentType::Of(std::string_view name) {
  static const ComponentType& type = [&]() -> const ComponentType& {
    if constexpr (NamedType<T>) {
      return For(engine::ComponentClass::Of<T>(), FullTypeName<T>());
    } else {
      return For(engine::ComponentClass::Of<T>(), name);
    }
  }();
  return type;
}

}  // namespace extensions
