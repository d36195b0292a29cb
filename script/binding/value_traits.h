/*
 * Tells at compile time whether a host type is an engine value and, if so, lists its script field
 * names next to pointers to the float members. The primary template answers no, and the
 * specialisations below answer yes for six math types. Code that holds a T can walk kFields to
 * read or write each number without knowing the type.
 */
#pragma once
// Which host types are engine values, and the number fields their script
// objects carry.
#include "platform/engine/math.h"

namespace binding {

template <class T>
struct ValueTraits {
  static constexpr bool kIsValue = false;
};

// The argument list is variadic because the preprocessor splits {"x", &engine::Vector2::x} at its
// comma; __VA_ARGS__ puts the pieces back together, giving Vector2 two entries. Field can point
// only to float members.
#define TAVRIN_BINDING_VALUE(Type, ...)                                        \
  template <>                                                                  \
  struct ValueTraits<Type> {                                                   \
    static constexpr bool kIsValue = true;                                     \
    using Field = float Type::*;                                               \
    struct Named {                                                             \
      const char* name;                                                        \
      Field field;                                                             \
    };                                                                         \
    static constexpr Named kFields[] = {__VA_ARGS__};                          \
  }

TAVRIN_BINDING_VALUE(engine::Vector2, {"x", &engine::Vector2::x}, {"y", &engine::Vector2::y});
TAVRIN_BINDING_VALUE(engine::Vector3, {"x", &engine::Vector3::x}, {"y", &engine::Vector3::y},
                     {"z", &engine::Vector3::z});
TAVRIN_BINDING_VALUE(engine::Vector4, {"x", &engine::Vector4::x}, {"y", &engine::Vector4::y},
                     {"z", &engine::Vector4::z}, {"w", &engine::Vector4::w});
TAVRIN_BINDING_VALUE(engine::Quaternion, {"x", &engine::Quaternion::x}, {"y", &engine::Quaternion::y},
                     {"z", &engine::Quaternion::z}, {"w", &engine::Quaternion::w});
TAVRIN_BINDING_VALUE(engine::Color, {"r", &engine::Color::r}, {"g", &engine::Color::g}, {"b", &engine::Color::b},
                     {"a", &engine::Color::a});
TAVRIN_BINDING_VALUE(engine::Rect, {"x", &engine::Rect::x}, {"y", &engine::Rect::y},
                     {"width", &engine::Rect::width}, {"height", &engine::Rect::height});
#undef TAVRIN_BINDING_VALUE

}  // namespace binding
