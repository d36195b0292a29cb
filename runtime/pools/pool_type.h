#pragma once
// A runtime type handle for the pools: identity, full name, and for data
// records a maker of a new instance (what an empty data pool hands out).
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "runtime/singletons/singleton_interfaces.h"
#include "runtime/type_name.h"

namespace Core::Pool {

struct PoolType {
  std::type_index id{typeid(void)};
  std::string name;
  std::shared_ptr<IObjectPool> (*makeData)() = nullptr;

  bool IsSet() const { return id != std::type_index(typeid(void)); }
  friend bool operator==(const PoolType& a, const PoolType& b) { return a.id == b.id; }

  // The readable name of a type that does not state its own.
  static std::string Demangle(const std::type_info& info) {
    int status = 0;
    char* s = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && s ? std::string(s) : std::string(info.name());
    std::free(s);
    return out;
  }

  template <class U>
  static PoolType Of() {
    PoolType t;
    t.id = std::type_index(typeid(U));
    if constexpr (NamedType<U>) {
      t.name = std::string(FullTypeName<U>());
    } else {
      t.name = Demangle(typeid(U));
    }
    if constexpr (std::is_base_of_v<IObjectPool, U> && std::is_default_constructible_v<U> &&
                  !std::is_abstract_v<U>) {
      t.makeData = [] { return std::shared_ptr<IObjectPool>(std::make_shared<U>()); };
    }
    return t;
  }

  // The handle of an object's runtime type, known only by its type_info.
  static PoolType OfRuntime(const std::type_info& info) {
    PoolType t;
    t.id = std::type_index(info);
    t.name = Demangle(info);
    return t;
  }
};

}  // namespace Core::Pool
