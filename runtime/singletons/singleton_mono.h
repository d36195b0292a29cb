#pragma once
// A component singleton on a root object named with T's short type name. It
// lives in the scene that was active when it was created and dies with it;
// the next access makes a new one with fresh state. No lock, and no search:
// Create never looks for an existing T in the scenes.
//
// The base's Reset is the ISingleton operation and is fixed (empty). Classes
// that need a reset of their own override ResetSingleton(), a separate
// operation (the scripts see it as the class's Reset); a call through
// ISingleton never reaches it.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "runtime/singletons/singleton_interfaces.h"
#include "runtime/type_name.h"

class SingletonMonoBase : public engine::Component, public ISingleton {
 public:
  void Reset() final {}

 protected:
  explicit SingletonMonoBase(engine::StepMask steps = engine::StepMask::Detect) : engine::Component(steps) {}
};

template <class T>
class SingletonMono : public SingletonMonoBase {
 public:
  static inline engine::Ref<T> m_Singleton;

  static T* Singleton() {
    if (!m_Singleton) m_Singleton = Create(true);
    return m_Singleton.Get();
  }

  // With isSetChild false the new object's parent is cleared explicitly (it
  // stays a root of the active scene).
  static T* Create(bool isSetChild = true) {
    if (!m_Singleton) {
      engine::SceneObject* holder = engine::SceneObject::Create(std::string(ShortTypeName<T>()));
      holder->template Add<T>();  // its creation handler registers it
      if (!isSetChild) holder->SetParent(nullptr, true);
    }
    return m_Singleton.Get();
  }

  // The class's own reset; empty in the base.
  virtual void ResetSingleton() {}

 protected:
  explicit SingletonMono(engine::StepMask steps = engine::StepMask::Detect) : SingletonMonoBase(steps) {}

  // The creation handler. Subclasses that override it call this first.
  void OnCreate() override {
    if (!m_Singleton) AddToManagers(static_cast<T*>(this), true);
  }

 private:
  static void AddToManagers(T* singleton, bool isSetChild) { m_Singleton = singleton; }
};
