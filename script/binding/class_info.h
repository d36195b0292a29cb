#pragma once
// One descriptor per host C++ type that crosses into script: what kind of
// value it is, its script name and bound table once declared, and its bound
// base. ClassInfo::Of<T>() always gives the same object for T.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_class.h"
#include "platform/engine/object.h"
#include "script/binding/value_traits.h"

namespace binding {

struct BindingTable;

enum class ClassKind {
  Plain,         // a host object held by shared_ptr (or a borrowed static singleton)
  EngineObject,  // an engine object held by weak handle
  Value,         // an engine value copied into a script object of its own
};


class ClassInfo {
 public:
  template <class T>
  static ClassInfo& Of();

  // By script name (full or short); null when no such type is bound.
  static const ClassInfo* ByName(std::string_view name);
  // The bound descriptor of an engine object's dynamic type; null when unbound.
  static const ClassInfo* ByType(std::type_index type);
  // The most derived bound class an engine object is an instance of: its
  // dynamic type's when bound, else (components) the deepest bound component
  // class it derives from; null when none is bound.
  static const ClassInfo* NearestBound(const engine::Object& object);

  const std::string& Name() const { return name_; }
  ClassKind Kind() const { return kind_; }
  std::type_index Type() const { return type_; }
  const ClassInfo* Base() const { return base_; }
  const BindingTable* Table() const { return table_; }
  // True for this class and every bound class below it.
  bool IsA(const ClassInfo& other) const;
  // The number of bound bases above this class.
  int Depth() const;
  // For component classes: whether a live component is of this class.
  bool MatchesComponent(const engine::Component& c) const { return matches_ && matches_(c); }
  bool IsComponentClass() const { return component_ != nullptr; }
  // The engine's identity of a component class (null for other classes).
  const engine::ComponentClass* ComponentClass() const { return component_; }

  // Set by the class builder when the type's table is declared.
  void Declare(std::string name, const BindingTable* table);
  void SetBase(const ClassInfo* base) { base_ = base; }

  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

 private:
  using MatchFn = bool (*)(const engine::Component&);
  template <class T>
  [[gnu::noinline]] static ClassInfo& Make();
  ClassInfo(std::type_index type, ClassKind kind, MatchFn matches, const engine::ComponentClass* component)
      : type_(type), kind_(kind), matches_(matches), component_(component) {}

  std::type_index type_;
  ClassKind kind_;
  MatchFn matches_;
  const engine::ComponentClass* component_;
  std::string name_;
  const ClassInfo* base_ = nullptr;
  const BindingTable* table_ = nullptr;
};

// Made once, out of line; Of itself is a load and a test at every call site.
template <class T>
[[gnu::always_inline]] inline ClassInfo& ClassInfo::Of() {
  static ClassInfo& info = Make<T>();
  return info;
}

template <class T>
ClassInfo& ClassInfo::Make() {
  static_assert(std::is_class_v<T>, "only class types are bound");
  static ClassInfo info = [] {
    ClassKind kind = ClassKind::Plain;
    MatchFn match = nullptr;
    const engine::ComponentClass* component = nullptr;
    if constexpr (ValueTraits<T>::kIsValue) {
      kind = ClassKind::Value;
    } else if constexpr (std::is_base_of_v<engine::Object, T>) {
      kind = ClassKind::EngineObject;
      if constexpr (std::is_base_of_v<engine::Component, T>) {
        match = [](const engine::Component& c) {
          if constexpr (std::is_same_v<T, engine::Component>) {
            return true;
          } else {
            return dynamic_cast<const T*>(&c) != nullptr;
          }
        };
        component = &engine::ComponentClass::Of<T>();
      }
    }
    return ClassInfo(std::type_index(typeid(T)), kind, match, component);
  }();
  return info;
}

}  // namespace binding
