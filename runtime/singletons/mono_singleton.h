#pragma once
// A component singleton found or created on first access, under a per-type
// re-entrant lock.
//
// instance(): a live registered instance is returned as is. Otherwise the
// first T component on an active object of the loaded scenes is taken; when
// there is none, a new root object named T's full type name is created,
// marked to survive scene loads, and given a T (whose creation handler runs at
// once and registers it). Only an object the base created survives loads; one
// found in a scene lives and dies with that scene.
//
// A T component placed in a scene registers itself from its creation handler
// when no live instance is registered; a second one stays alive, unregistered.
// OnInit runs once for each component that becomes the registered instance.
// Subclasses that override OnCreate call MonoSingleton<T>::OnCreate() first.
//
// T derives from MonoSingleton<T>, has a public parameterless constructor and
// states its full name (see type_name.h).
#include <mutex>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "runtime/type_name.h"

namespace Utils {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* instance() { return GetInstance(); }

  static T* GetInstance() {
    std::lock_guard lock(s_lock_instance);
    if (!_instanceIsNull && s_Instance) return s_Instance.Get();
    T* found = engine::Scenes::FindFirstActive<T>();
    if (!found) {
      engine::SceneObject* holder = engine::SceneObject::Create(std::string(FullTypeName<T>()));
      engine::Scenes::KeepAcrossSceneLoads(holder);
      found = holder->template Add<T>();  // its creation handler registers it
    }
    if (found) static_cast<MonoSingleton&>(*found).InitInstance();
    return s_Instance.Get();
  }

  // The active scene object of that name, else a new root of that name marked
  // to survive scene loads.
  static engine::SceneObject* FindGameObjectOrCreate(const std::string& tname) {
    if (engine::SceneObject* found = engine::Scenes::FindFirstActive(tname)) return found;
    engine::SceneObject* created = engine::SceneObject::Create(tname);
    engine::Scenes::KeepAcrossSceneLoads(created);
    return created;
  }

 protected:
  explicit MonoSingleton(engine::StepMask steps = engine::StepMask::Detect) : engine::Component(steps) {}

  // The creation handler.
  void OnCreate() override { InitInstance(); }
  virtual void OnInit() {}
  // Never called by the base.
  virtual void OnRelease() {}

  void InitInstance() {
    std::lock_guard lock(s_lock_instance);
    if (!_instanceIsNull && s_Instance) return;
    s_Instance = static_cast<T*>(this);
    _instanceIsNull = false;
    OnInit();
  }

  static inline engine::Ref<T> s_Instance;

 private:
  static inline bool _instanceIsNull = true;
  static inline std::recursive_mutex s_lock_instance;
};

}  // namespace Utils
