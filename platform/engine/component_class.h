#pragma once
// The identity of one component class: ComponentClass::Of<T>() is the same
// object for T on every call, lives for the process, tells T's components
// (and those of classes derived from T) from others, and adds a new one when
// T allows it (default-constructible, not abstract, not the transform, which
// every scene object has exactly one of). Its name is the one the component
// registry knows it by (component_registry.h), "" until it is registered.
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace engine {

class ComponentClass {
 public:
  using MatchFn = bool (*)(const Component&);
  using AddFn = Component* (*)(SceneObject&);

  template <class T>
  static const ComponentClass& Of();

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }
  bool Matches(const Component& component) const { return match_(component); }
  bool CanAdd() const { return add_ != nullptr; }
  // A new component of this class; null when the class cannot be added or
  // the object refuses it (a dying object).
  Component* AddTo(SceneObject& object) const { return add_ ? add_(object) : nullptr; }
  // The first live component of this class on the object, or null.
  Component* FindOn(const SceneObject& object) const;

  ComponentClass(const ComponentClass&) = delete;
  ComponentClass& operator=(const ComponentClass&) = delete;

 private:
  friend class ComponentRegistry;
  ComponentClass(std::type_index type, MatchFn match, AddFn add) : type_(type), match_(match), add_(add) {}

  std::type_index type_;
  MatchFn match_;
  AddFn add_;
  // Written once by the registry, when the class is first registered.
  mutable std::string name_;
};

template <class T>
const ComponentClass& ComponentClass::Of() {
  static_assert(std::is_base_of_v<Component, T>, "a component class is a component");
  static const ComponentClass cls = [] {
    MatchFn match = [](const Component& c) {
      if constexpr (std::is_same_v<T, Component>) {
        return true;
      } else {
        return dynamic_cast<const T*>(&c) != nullptr;
      }
    };
    AddFn add = nullptr;
    if constexpr (!std::is_base_of_v<Transform, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      add = [](SceneObject& o) -> Component* { return o.Add<T>(); };
    }
    return ComponentClass(std::type_index(typeid(T)), match, add);
  }();
  return cls;
}

}  // namespace engine
