#pragma once
// A runtime descriptor of a component class, as the scripts pass it to the
// extension libraries ("give me the component of this type"). One descriptor
// exists per class: ComponentType::Of<T>() always returns the same object, so
// descriptors compare by address.
//
// A descriptor can always find components of its class; it can add one only
// when the class is addable (default-constructible and not the transform,
// which every scene object has exactly one of). Adding through a descriptor
// that cannot add raises runtime::ArgumentError.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/scene_object.h"
#include "runtime/type_name.h"

namespace extensions {

class ComponentType {
 public:
  using MatchFn = bool (*)(const engine::Component&);
  using AddFn = engine::Component* (*)(engine::SceneObject&);

  // The descriptor of T. The name is T::TypeFullName() when T names itself,
  // otherwise the name given on the first call (or "Component").
  template <class T>
  static const ComponentType& Of(std::string_view name = {});

  const std::string& Name() const { return name_; }
  bool CanAdd() const { return add_ != nullptr; }
  bool Matches(const engine::Component& component) const { return match_(component); }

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
  ComponentType(std::string name, MatchFn match, AddFn add)
      : name_(std::move(name)), match_(match), add_(add) {}

  std::string name_;
  MatchFn match_;
  AddFn add_;
};

template <class T>
const ComponentType& ComponentType::Of(std::string_view name) {
  static_assert(std::is_base_of_v<engine::Component, T>, "a component type names a component class");
  static const ComponentType type = [&] {
    std::string typeName;
    if constexpr (NamedType<T>) {
      typeName = std::string(FullTypeName<T>());
    } else {
      typeName = name.empty() ? std::string("Component") : std::string(name);
    }
    MatchFn match = [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    AddFn add = nullptr;
    if constexpr (!std::is_base_of_v<engine::Transform, T> && std::is_default_constructible_v<T> &&
                  !std::is_abstract_v<T>) {
      add = [](engine::SceneObject& o) -> engine::Component* { return o.Add<T>(); };
    }
    return ComponentType(std::move(typeName), match, add);
  }();
  return type;
}

}  // namespace extensions
