#pragma once
// A plain-object singleton for the life of the process. The instance is made
// on first access through T's public parameterless constructor (a
// function-local static, so exactly once even with concurrent first access)
// and is never replaced or released. The base never calls Init, Reset or
// Dispose; a subclass that needs Init calls it from its own constructor.
// Further T objects may be made directly; only this one is the singleton.
#include "runtime/singletons/singleton_interfaces.h"

template <typename T>
class SingletonBase : public ISingleton {
 public:
  static T& Singleton() {
    static T instance;
    return instance;
  }

  virtual void Init() {}
  void Reset() override {}
  virtual void Dispose() {}

 protected:
  SingletonBase() = default;
};
