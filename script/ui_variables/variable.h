#pragma once
// One named, typed value of a UI template: a reference to an engine object,
// or a plain value stored as text (see DataConverter).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

enum class VariableType : int {
  Object = 0,
  GameObject = 1,
  Component = 2,
  Boolean = 3,
  Integer = 4,
  Float = 5,
  String = 6,
  Color = 7,
  Vector2 = 8,
  Vector3 = 9,
  Vector4 = 10,
};

// A value of the wrong type for the variable's kind.
struct InvalidCastError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A kind outside the known ones.
struct NotSupportedError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A boxed value: nothing (null), an engine object, or one of the plain kinds.
using VariableValue = std::variant<std::monostate, engine::Object*, bool, int32_t, float, std::string, engine::Color,
                                   engine::Vector2, engine::Vector3, engine::Vector4>;

class Variable {
 public:
  virtual ~Variable() = default;

  virtual const std::string& Name() const { return name; }
  virtual void SetName(std::string value) { name = std::move(value); }
  virtual ::VariableType GetVariableType() const { return variableType; }
  virtual void SetVariableType(::VariableType value) { variableType = value; }
  // The type of the value (for object kinds, the object's own type).
  virtual std::type_index ValueType() const;
  // Stores value by the current kind (see the checks in the source).
  virtual void SetValue(const VariableValue& value);
  virtual VariableValue GetValue() const;
  // The value as T: an object kind as a pointer of that type (null when it
  // is not one), a plain kind as exactly its type.
  template <class T>
  T GetValueAs() const;

  std::string name;
  engine::Ref<engine::Object> objectValue;
  std::optional<std::string> dataValue;
  ::VariableType variableType = ::VariableType::Object;
};

template <class T>
T Variable::GetValueAs() const {
  VariableValue value = GetValue();
  if constexpr (std::is_pointer_v<T>) {
    auto* object = std::get_if<engine::Object*>(&value);
    return object && *object ? dynamic_cast<T>(*object) : nullptr;
  } else {
    if (auto* v = std::get_if<T>(&value)) return *v;
    throw InvalidCastError("variable '" + name + "' does not hold a value of the asked type");
  }
}
