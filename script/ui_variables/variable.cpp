/*
 * Stores and reads one value according to the variable's current kind, which picks one of two
 * stores: objectValue for the three object kinds, dataValue (encoded text) for the rest. SetValue
 * checks the boxed value against the kind before it stores, GetValue decodes on each call, and
 * ValueType reports the C++ type. The kind therefore has to be set before the value. A new kind
 * needs a case in all three switches.
 */
#include "script/ui_variables/variable.h"

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "runtime/errors.h"
#include "script/ui_variables/data_converter.h"

namespace {

// Prints the kind as a number because it may have no name: a kind of 42 gives "variable type 42 is
// not supported". Being noreturn, it can end the functions below in place of a return.
[[noreturn]] void ThrowNotSupported(VariableType type) {
  throw NotSupportedError("variable type " + std::to_string(static_cast<int>(type)) + " is not supported");
}

// Demands exactly the alternative T, with no numeric conversion: an int32_t offered to a Float
// variable throws InvalidCastError. Null has an error of its own. The returned reference points
// into value and is valid only as long as value is.
template <class T>
const T& Expect(const VariableValue& value, const char* kind) {
  if (std::holds_alternative<std::monostate>(value)) {
    throw runtime::NullReferenceError(std::string("a null value cannot be stored as ") + kind);
  }
  if (auto* v = std::get_if<T>(&value)) return *v;
  throw InvalidCastError(std::string("the value is not a ") + kind);
}

// An engine object (null clears) that passes the kind's test.
template <class Test>
engine::Object* ExpectObject(const VariableValue& value, const char* kind, Test test) {
  if (std::holds_alternative<std::monostate>(value)) return nullptr;
  auto* object = std::get_if<engine::Object*>(&value);
  if (!object) throw InvalidCastError(std::string("the value is not ") + kind);
  // A null object pointer skips the test and is returned as null, so it clears the variable just
  // as an empty value does.
  if (*object && !test(*object)) throw InvalidCastError(std::string("the value is not ") + kind);
  return *object;
}

}  // namespace

// For an object kind, typeid of the dereferenced pointer gives the dynamic type; with no object it
// falls back to the base type of the kind, for example engine::SceneObject for GameObject.
std::type_index Variable::ValueType() const {
  engine::Object* object = objectValue.Get();
  switch (variableType) {
    case VariableType::Object: return object ? std::type_index(typeid(*object)) : typeid(engine::Object);
    case VariableType::GameObject: return object ? std::type_index(typeid(*object)) : typeid(engine::SceneObject);
    case VariableType::Component: return object ? std::type_index(typeid(*object)) : typeid(engine::Component);
    case VariableType::Boolean: return typeid(bool);
    case VariableType::Integer: return typeid(int32_t);
    case VariableType::Float: return typeid(float);
    case VariableType::String: return typeid(std::string);
    case VariableType::Color: return typeid(engine::Color);
    case VariableType::Vector2: return typeid(engine::Vector2);
    case VariableType::Vector3: return typeid(engine::Vector3);
    case VariableType::Vector4: return typeid(engine::Vector4);
  }
  // Reached only when variableType equals none of the enumerators, as each case returns.
  ThrowNotSupported(variableType);
}

// The checks throw before the assignment, so a refused value leaves the earlier one in place. Only
// the store of the current kind is written; the other keeps what it held.
void Variable::SetValue(const VariableValue& value) {
  switch (variableType) {
    case VariableType::Object:
      objectValue = ExpectObject(value, "an engine object", [](engine::Object*) { return true; });
      return;
    case VariableType::GameObject:
      objectValue = ExpectObject(value, "a scene object",
                                 [](engine::Object* o) { return dynamic_cast<engine::SceneObject*>(o) != nullptr; });
      return;
    case VariableType::Component:
      objectValue = ExpectObject(value, "a component",
                                 [](engine::Object* o) { return dynamic_cast<engine::Component*>(o) != nullptr; });
      return;
    case VariableType::Boolean: dataValue = DataConverter::Encode(Expect<bool>(value, "bool")); return;
    case VariableType::Integer: dataValue = DataConverter::Encode(Expect<int32_t>(value, "int")); return;
    case VariableType::Float: dataValue = DataConverter::Encode(Expect<float>(value, "float")); return;
    case VariableType::String:
      if (std::holds_alternative<std::monostate>(value)) {
        // Unlike the other plain kinds, a text accepts null, which is stored as the encoded empty
        // text.
        dataValue = DataConverter::Encode(std::optional<std::string>());
      } else if (auto* text = std::get_if<std::string>(&value)) {
        dataValue = DataConverter::Encode(std::optional<std::string>(*text));
      } else {
        throw InvalidCastError("the value is not a text");
      }
      return;
    case VariableType::Color: dataValue = DataConverter::Encode(Expect<engine::Color>(value, "colour")); return;
    case VariableType::Vector2: dataValue = DataConverter::Encode(Expect<engine::Vector2>(value, "Vector2")); return;
    case VariableType::Vector3: dataValue = DataConverter::Encode(Expect<engine::Vector3>(value, "Vector3")); return;
    case VariableType::Vector4: dataValue = DataConverter::Encode(Expect<engine::Vector4>(value, "Vector4")); return;
  }
  ThrowNotSupported(variableType);
}

// Reads the stored data by the current kind, even if it was written under another, since changing
// the kind converts nothing. An Integer 256 has the bytes 00 01 00 00 and reads as false once the
// kind is Boolean. A plain variable that was never set gives the default of its kind.
VariableValue Variable::GetValue() const {
  switch (variableType) {
    case VariableType::Object:
    case VariableType::GameObject:
    // An unset object kind yields an engine::Object* that is null, not the monostate alternative,
    // so callers have to test the pointer as well as the alternative.
    case VariableType::Component: return objectValue.Get();
    case VariableType::Boolean: return DataConverter::ToBool(dataValue);
    case VariableType::Integer: return DataConverter::ToInt(dataValue);
    case VariableType::Float: return DataConverter::ToFloat(dataValue);
    case VariableType::String: return DataConverter::ToString(dataValue);
    case VariableType::Color: return DataConverter::ToColor(dataValue);
    case VariableType::Vector2: return DataConverter::ToVector2(dataValue);
    case VariableType::Vector3: return DataConverter::ToVector3(dataValue);
    case VariableType::Vector4: return DataConverter::ToVector4(dataValue);
  }
  ThrowNotSupported(variableType);
}
