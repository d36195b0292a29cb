#pragma once
// Readable type names for types whose name is visible at run time (for
// example as the name of the scene object a singleton creates). Compiler type
// names are mangled, so each such type states its names itself:
//
//   class AsyncOperationManager : public Utils::MonoSingleton<AsyncOperationManager> {
//    public:
//     static constexpr std::string_view TypeFullName() { return "Utils.AsyncOperationManager"; }
//   };
//
// The full name is the namespace path joined with "." and the class name (just
// the class name for the global namespace). The short name is the part after
// the last "." unless the type gives TypeShortName() too.
#include <concepts>
#include <string_view>

template <class T>
concept NamedType = requires {
  { T::TypeFullName() } -> std::convertible_to<std::string_view>;
};

template <NamedType T>
constexpr std::string_view FullTypeName() {
  return T::TypeFullName();
}

template <NamedType T>
constexpr std::string_view ShortTypeName() {
  if constexpr (requires { { T::TypeShortName() } -> std::convertible_to<std::string_view>; }) {
    return T::TypeShortName();
  } else {
    std::string_view full = T::TypeFullName();
    size_t dot = full.rfind('.');
    return dot == std::string_view::npos ? full : full.substr(dot + 1);
  }
}
