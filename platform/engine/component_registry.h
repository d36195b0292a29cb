#pragma once
// The registry of component types by name, used to build scene objects from
// JSON descriptions (scene-format.md). A type registers once, with the fields
// a description may set:
//
//   ComponentRegistry::Register<Label>("Label")
//       .Field("text", &Label::text)
//       .Field("size", &Label::size)
//       .Field("tint", [](Label& l, const nlohmann::json& v) { l.SetTint(ReadField<Color>(v)); });
//
// Member fields accept: bool, integers (range-checked), float, double,
// std::string, Vector2, Vector3, Vector4, Quaternion (Euler degrees [x, y, z]),
// Color, Color32, enums (as their integer value) and std::vector of those.
// A value of the wrong shape throws FieldError, which the scene builder logs.
//
// The registry is the one list of component types: scene descriptions, the
// scripts' AddComponent/GetComponent (by name or by class), the extension
// libraries' component types and the bindings all look classes up here. The
// engine's own component classes are declared on first use (Declare: known
// by name and class, added only where the class allows), every bound
// component class when its binding table is declared, and the host registers
// the fields of its components at start-up.
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_class.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"

namespace engine {

// A description's value does not fit the field it is written to.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
float JsonFloat(const nlohmann::json& v);
template <class T>
inline constexpr bool kIsVector = false;
template <class T>
inline constexpr bool kIsVector<std::vector<T>> = true;
}  // namespace detail

// Math types (quaternions as Euler degrees): arrays of numbers ([x, y, z]; colours [r, g, b] or [r, g, b, a]).
Vector2 ReadMathField(const nlohmann::json& v, Vector2*);
Vector3 ReadMathField(const nlohmann::json& v, Vector3*);
Vector4 ReadMathField(const nlohmann::json& v, Vector4*);
Quaternion ReadMathField(const nlohmann::json& v, Quaternion*);
Color ReadMathField(const nlohmann::json& v, Color*);
Color32 ReadMathField(const nlohmann::json& v, Color32*);

// Converts one JSON value to a field type; throws FieldError when it does not fit.
template <class T>
T ReadField(const nlohmann::json& v) {
  using nlohmann::json;
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) throw FieldError("expected true or false");
    return v.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(ReadField<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_integral_v<T>) {
    if (!v.is_number_integer()) throw FieldError("expected an integer");
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) throw FieldError("integer out of range");
      return static_cast<T>(u);
    }
    auto i = v.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (i < 0) throw FieldError("integer out of range");
      if (static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
        throw FieldError("integer out of range");
      }
    } else {
      if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) {
        throw FieldError("integer out of range");
      }
    }
    return static_cast<T>(i);
  } else if constexpr (std::is_same_v<T, float>) {
    return detail::JsonFloat(v);
  } else if constexpr (std::is_same_v<T, double>) {
    if (!v.is_number()) throw FieldError("expected a number");
    return v.get<double>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) throw FieldError("expected a string");
    return v.get<std::string>();
  } else if constexpr (detail::kIsVector<T>) {
    if (!v.is_array()) throw FieldError("expected an array");
    T out;
    for (const auto& item : v) out.push_back(ReadField<typename T::value_type>(item));
    return out;
  } else {
    return ReadMathField(v, static_cast<T*>(nullptr));
  }
}

class ComponentRegistry {
 public:
  using Setter = std::function<void(Component&, const nlohmann::json&)>;

  // One registered type; Field() calls chain.
  template <class T>
  class Entry {
   public:
    template <class M>
    Entry& Field(std::string name, M T::*member) {
      return Add(std::move(name), [member](Component& c, const nlohmann::json& v) {
        static_cast<T&>(c).*member = ReadField<M>(v);
      });
    }
    Entry& Field(std::string name, std::function<void(T&, const nlohmann::json&)> setter) {
      return Add(std::move(name), [setter = std::move(setter)](Component& c, const nlohmann::json& v) {
        setter(static_cast<T&>(c), v);
      });
    }

   private:
    friend class ComponentRegistry;
    explicit Entry(std::string typeName) : typeName_(std::move(typeName)) {}
    Entry& Add(std::string name, Setter setter) {
      ComponentRegistry::AddField(typeName_, std::move(name), std::move(setter));
      return *this;
    }
    std::string typeName_;
  };

  // Registers (or re-registers, replacing the fields) a default-constructible
  // component type under typeName.
  template <class T>
  static Entry<T> Register(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    static_assert(!std::is_base_of_v<engine::Transform, T>, "the transform is part of every object");
    AddType(typeName, [](SceneObject& o) -> Component* { return o.Add<T>(); },
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    RecordClass(typeName, ComponentClass::Of<T>());
    return Entry<T>(std::move(typeName));
  }

  // Makes any component class known by name and by class (bases such as the
  // graphic or the collider, the transform): it is found everywhere and added
  // only when the class allows. A name already known for the same class is
  // left as it is, fields included.
  template <class T>
  static Entry<T> Declare(std::string typeName) {
    Declare(typeName, ComponentClass::Of<T>());
    return Entry<T>(std::move(typeName));
  }
  static void Declare(const std::string& typeName, const ComponentClass& cls);

  // The class registered under a name, or of a C++ type; null when unknown.
  static const ComponentClass* Find(std::string_view typeName);
  static const ComponentClass* Find(std::type_index type);
  // Every registered name, sorted.
  static std::vector<std::string> TypeNames();
  // Adds a component of a class (logged and null when it cannot be added).
  static Component* Add(SceneObject& object, const ComponentClass& cls);

  static bool Has(std::string_view typeName);
  static std::vector<std::string> FieldNames(std::string_view typeName);

  // Adds a component of the named type; nullptr (logged) for an unknown type
  // or when the object refuses it.
  static Component* Add(SceneObject& object, std::string_view typeName);
  // Sets one field. Logs and returns false for an unknown type or field, a
  // component of another type, or a value that does not fit.
  static bool SetField(Component& component, std::string_view typeName, std::string_view field,
                       const nlohmann::json& value);

  // Forgets every registered type.
  static void Clear();

 private:
  using Factory = std::function<Component*(SceneObject&)>;
  using TypeTest = std::function<bool(const Component&)>;
  static void AddType(const std::string& typeName, Factory factory, TypeTest test);
  static void AddField(const std::string& typeName, std::string field, Setter setter);
  static void RecordClass(const std::string& typeName, const ComponentClass& cls);
};

}  // namespace engine
