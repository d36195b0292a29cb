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
//
// The same declaration copies the component when a live subtree is cloned
// (clone.h): every member field is copied, references (Ref<T>) into the
// cloned subtree point at the copies, references outside it are kept. State
// that is not a member field (a field with its own setter, inner data) is
// copied by the type's Copy() hook:
//
//       .Copy([](const Label& from, Label& to, const CloneMap& map) { to.SetTint(from.Tint()); });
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
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_class.h"
#include "platform/engine/description_refs.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"

namespace engine {

// A description's value does not fit the field it is written to.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The originals of a subtree being cloned, to their copies (objects and components).
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  // The copy of an original inside the subtree; nullptr for anything else.
  Object* Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }
  // A reference into the subtree points at the copy; others stay as they are.
  template <class T>
  Ref<T> Remap(const Ref<T>& ref) const {
    T* original = ref.Get();
    if (!original) return ref;
    Object* copy = Find(original);
    return copy ? Ref<T>(dynamic_cast<T*>(copy)) : ref;
  }
  size_t Size() const { return map_.size(); }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

namespace detail {
float JsonFloat(const nlohmann::json& v);
template <class T>
inline constexpr bool kIsVector = false;
template <class T>
inline constexpr bool kIsVector<std::vector<T>> = true;
template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;
template <class T>
inline constexpr bool kIsShared = false;
template <class T>
inline constexpr bool kIsShared<std::shared_ptr<T>> = true;
template <class T>
bool Fits(const Component& c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return true;  // every component is one
  } else {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
}

// Copies one field value, remapping references into the cloned subtree.
template <class M>
void CopyValue(const M& from, M& to, const CloneMap& map) {
  if constexpr (kIsRef<M>) {
    to = map.Remap(from);
  } else if constexpr (kIsVector<M>) {
    M out;
    out.reserve(from.size());
    for (const auto& item : from) {
      typename M::value_type v{};
      CopyValue<typename M::value_type>(item, v, map);
      out.push_back(std::move(v));
    }
    to = std::move(out);
  } else {
    to = from;
  }
}
}  // namespace detail

// Math types (quaternions as Euler degrees): arrays of numbers ([x, y, z]; colours [r, g, b] or [r, g, b, a]).
Vector2 ReadMathField(const nlohmann::json& v, Vector2*);
Vector3 ReadMathField(const nlohmann::json& v, Vector3*);
Vector4 ReadMathField(const nlohmann::json& v, Vector4*);
Quaternion ReadMathField(const nlohmann::json& v, Quaternion*);
Color ReadMathField(const nlohmann::json& v, Color*);
Color32 ReadMathField(const nlohmann::json& v, Color32*);

template <class T>
T ReadField(const nlohmann::json& v);

// A reference field (description_refs.h): Ref<SceneObject> takes an object
// reference, Ref<a component type> a component reference, Ref<Object> any.
template <class R>
R ReadReferenceField(const nlohmann::json& v) {
  using T = typename std::remove_pointer_t<decltype(R().Get())>;
  if (v.is_null()) return R();
  if constexpr (!std::is_same_v<T, Object> && !std::is_same_v<T, SceneObject> && !std::is_base_of_v<Component, T>) {
    // Anything else (a texture, a curve) is an asset.
    T* asset = dynamic_cast<T*>(detail::ReferencedAsset(v).get());
    if (!asset) throw FieldError("the asset is of another kind");
    return R(asset);
  } else {
    if constexpr (std::is_same_v<T, Object>) {
      if (v.is_object() && v.contains("asset")) return R(detail::ReferencedAsset(v).get());
    }
    bool isComponent = false;
    std::string typeName;
    SceneObject* object = detail::ReferencedObject(v, &isComponent, &typeName);
    if constexpr (std::is_same_v<T, SceneObject>) {
      if (isComponent) throw FieldError("expected an object reference, not a component");
      return R(object);
    } else {
      if (!isComponent) {
        if constexpr (std::is_same_v<T, Object>) return R(object);
        throw FieldError("expected a component reference");
      }
      Component* c = typeName.empty() ? detail::FirstComponent(*object, &detail::Fits<T>)
                                      : detail::ComponentByTypeName(*object, typeName);
      T* typed = c ? dynamic_cast<T*>(c) : nullptr;
      if (!typed) {
        throw FieldError("no " + (typeName.empty() ? std::string("fitting") : "\"" + typeName + "\"") +
                         " component on \"" + object->Name() + "\"");
      }
      return R(typed);
    }
  }
}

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
  } else if constexpr (detail::kIsRef<T>) {
    return ReadReferenceField<T>(v);
  } else if constexpr (detail::kIsShared<T>) {
    if (v.is_null()) return T();
    auto typed = std::dynamic_pointer_cast<typename T::element_type>(detail::ReferencedAsset(v));
    if (!typed) throw FieldError("the asset is of another kind");
    return typed;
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
  using Copier = std::function<void(const Component& from, Component& to, const CloneMap& map)>;

  // One registered type; Field() calls chain.
  template <class T>
  class Entry {
   public:
    // A member of T or of one of its bases: set from descriptions, copied by clones.
    template <class M, class B>
      requires std::is_base_of_v<B, T>
    Entry& Field(std::string name, M B::*member) {
      ComponentRegistry::AddCopier(typeName_, [member](const Component& from, Component& to, const CloneMap& map) {
        detail::CopyValue<M>(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
      });
      return Add(std::move(name), [member](Component& c, const nlohmann::json& v) {
        static_cast<T&>(c).*member = ReadField<M>(v);
      });
    }
    // Copies what member fields do not cover; runs after them, in the order added.
    Entry& Copy(std::function<void(const T& from, T& to, const CloneMap& map)> copy) {
      ComponentRegistry::AddCopier(typeName_, [copy = std::move(copy)](const Component& from, Component& to,
                                                                       const CloneMap& map) {
        copy(static_cast<const T&>(from), static_cast<T&>(to), map);
      });
      return *this;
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
    AddCopyType(typeName, typeid(T));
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
  // Adds a component of a class (logged and null when it cannot be added).
  static Component* Add(SceneObject& object, const ComponentClass& cls);

  // Cloning. The registered type a component is exactly of ("" when none).
  static std::string TypeNameOf(const Component& component);
  // A new component of the original's exact registered type on `to`, with
  // its enabled flag; nullptr (not logged) when the type is not registered.
  static Component* AddCopy(const Component& original, SceneObject& to);
  // Copies the declared fields and runs the Copy() hooks of copy's type.
  static void CopyFields(const Component& original, Component& copy, const CloneMap& map);
  // Every registered type name, in name order.
  static std::vector<std::string> TypeNames();

  static bool Has(std::string_view typeName);
  static std::vector<std::string> FieldNames(std::string_view typeName);

  // Adds a component of the named type; nullptr (logged) for an unknown type
  // or when the object refuses it.
  static Component* Add(SceneObject& object, std::string_view typeName);
  // Sets one field; throws FieldError for an unknown type or field, a
  // component of another type, or a value that does not fit.
  static void ApplyField(Component& component, std::string_view typeName, std::string_view field,
                         const nlohmann::json& value);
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
  static void AddCopyType(const std::string& typeName, std::type_index type);
  static void AddCopier(const std::string& typeName, Copier copier);
  static void RecordClass(const std::string& typeName, const ComponentClass& cls);
};

}  // namespace engine
