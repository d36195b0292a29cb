#pragma once
// Host objects crossing as handles: engine objects (held by weak handle, so a
// destroyed object's wrapper survives and reads as missing) and plain host
// objects (owned by shared_ptr, or borrowed static singletons). Each host
// object has one wrapper; null and undefined fit every object parameter.
#include <memory>
#include <type_traits>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "script/binding/class_info.h"
#include "script/binding/host_state.h"

namespace binding {

template <class T>
concept EngineObjectType = std::is_class_v<T> && std::is_base_of_v<engine::Object, T>;
template <class T>
concept PlainObjectType = std::is_class_v<T> && !std::is_base_of_v<engine::Object, T> && !ValueTraits<T>::kIsValue;

namespace detail {

// The live engine object behind a holder as a T, null when destroyed or of
// another class. A wrapper is only ever made with a class its object is an
// instance of, and a bound base is a C++ base, so a holder of T's class or of
// a bound class below it needs no run-time type check.
template <class T>
[[gnu::always_inline]] inline T* CastEngineObject(engine::Object* o, const ClassInfo& cls) {
  const ClassInfo& wanted = ClassInfo::Of<T>();
  if (&cls == &wanted || cls.IsA(wanted)) return static_cast<T*>(o);
  // A component is never an engine object of another family, nor the other
  // way round (an object of both would hold the engine object base twice),
  // so only a wrapper of the generic engine object class needs asking.
  if (&cls != &ClassInfo::Of<engine::Object>() && cls.IsComponentClass() != std::is_base_of_v<engine::Component, T>) {
    return nullptr;
  }
  return dynamic_cast<T*>(o);
}

template <class T>
[[gnu::always_inline]] inline T* EngineObjectAs(const Holder& h) {
  engine::Object* o = h.ref.Get();
  if constexpr (std::is_same_v<T, engine::Object>) {
    return o;
  } else {
    if (!o) return nullptr;
    return CastEngineObject<T>(o, *h.cls);
  }
}

// The same for an argument, remembering the answer for the rest of the call
// (a form that tests an argument then converts it, or the next form tested).
template <class T>
[[gnu::always_inline]] inline T* HeldAs(HeldArg& held) {
  if (!held.life || !held.life->alive) return nullptr;
  engine::Object* o = held.object;
  if constexpr (std::is_same_v<T, engine::Object>) {
    return o;
  } else {
    const ClassInfo* wanted = &ClassInfo::Of<T>();
    if (held.castTo != wanted) {
      held.cast = CastEngineObject<T>(o, *held.cls);
      held.castTo = wanted;
    }
    return static_cast<T*>(held.cast);
  }
}

template <class T>
[[gnu::always_inline]] inline bool HolderFits(const Holder& h) {
  if constexpr (EngineObjectType<T>) {
    if (!h.IsEngineObject()) return false;
    if (h.ref.Get()) return EngineObjectAs<T>(h) != nullptr;
    // Destroyed: only the declared class chain is left to go by.
    return std::is_same_v<T, engine::Object> || h.cls->IsA(ClassInfo::Of<T>());
  } else {
    // Most receivers are of the very class of the member called.
    const ClassInfo& wanted = ClassInfo::Of<T>();
    return !h.IsEngineObject() && (h.cls == &wanted || h.cls->IsA(wanted));
  }
}

template <class T>
bool ObjectFits(v8::Local<v8::Value> v) {
  if (v->IsNullOrUndefined()) return true;
  Holder* h = HostState::HolderOf(v);
  return h && HolderFits<T>(*h);
}

template <class T>
[[gnu::always_inline]] inline bool HeldFits(HeldArg& held) {
  if (held.nullish) return true;
  if (!held.holder) return false;
  if constexpr (EngineObjectType<T>) {
    // Only engine objects' wrappers carry their liveness.
    if (!held.life) return false;
    if (held.life->alive) return HeldAs<T>(held) != nullptr;
    // Destroyed: only the declared class chain is left to go by.
    return std::is_same_v<T, engine::Object> || held.cls->IsA(ClassInfo::Of<T>());
  } else {
    return HolderFits<T>(*held.holder);
  }
}

}  // namespace detail

template <EngineObjectType T>
struct Converter<T*> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return detail::ObjectFits<std::remove_const_t<T>>(v); }
  [[gnu::always_inline]] static bool FitsHeld(HeldArg& held) { return detail::HeldFits<std::remove_const_t<T>>(held); }
  [[gnu::always_inline]] static T* FromHeld(HeldArg& held) { return detail::HeldAs<std::remove_const_t<T>>(held); }
  // Null for null, undefined and destroyed objects.
  static T* From(HostState&, v8::Local<v8::Value> v) {
    Holder* h = HostState::HolderOf(v);
    return h ? detail::EngineObjectAs<std::remove_const_t<T>>(*h) : nullptr;
  }
  static v8::Local<v8::Value> To(HostState& s, T* object) {
    if (!object) return v8::Null(s.Isolate());
    auto* plain = const_cast<std::remove_const_t<T>*>(object);
    return s.WrapEngineObject(plain, ClassInfo::Of<std::remove_const_t<T>>());
  }
};

template <EngineObjectType T>
struct Converter<engine::Ref<T>> {
  static bool Fits(HostState& s, v8::Local<v8::Value> v) { return detail::ObjectFits<T>(v); }
  [[gnu::always_inline]] static bool FitsHeld(HeldArg& held) { return detail::HeldFits<T>(held); }
  static engine::Ref<T> FromHeld(HeldArg& held) {
    if (!held.holder) return {};
    if constexpr (std::is_same_v<T, engine::Object>) {
      return held.holder->ref;
    } else {
      return engine::Ref<T>(detail::HeldAs<T>(held));
    }
  }
  // A destroyed object gives a handle that reads as null; for engine::Object
  // itself the handle also still answers WasDestroyed().
  static engine::Ref<T> From(HostState& s, v8::Local<v8::Value> v) {
    Holder* h = HostState::HolderOf(v);
    if (!h) return {};
    if constexpr (std::is_same_v<T, engine::Object>) {
      return h->ref;
    } else {
      return engine::Ref<T>(detail::EngineObjectAs<T>(*h));
    }
  }
  static v8::Local<v8::Value> To(HostState& s, const engine::Ref<T>& ref) { return Converter<T*>::To(s, ref.Get()); }
};

template <PlainObjectType T>
struct Converter<T*> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return detail::ObjectFits<std::remove_const_t<T>>(v); }
  [[gnu::always_inline]] static bool FitsHeld(HeldArg& held) { return detail::HeldFits<std::remove_const_t<T>>(held); }
  [[gnu::always_inline]] static T* FromHeld(HeldArg& held) { return held.holder ? static_cast<T*>(held.holder->object) : nullptr; }
  static T* From(HostState&, v8::Local<v8::Value> v) {
    Holder* h = HostState::HolderOf(v);
    return h ? static_cast<T*>(h->object) : nullptr;
  }
  // A borrowed object: the host keeps it alive (static singletons).
  static v8::Local<v8::Value> To(HostState& s, T* object) {
    if (!object) return v8::Null(s.Isolate());
    auto* plain = const_cast<std::remove_const_t<T>*>(object);
    return s.WrapPlain(nullptr, plain, ClassInfo::Of<std::remove_const_t<T>>());
  }
};

template <PlainObjectType T>
struct Converter<std::shared_ptr<T>> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return detail::ObjectFits<T>(v); }
  [[gnu::always_inline]] static bool FitsHeld(HeldArg& held) { return detail::HeldFits<T>(held); }
  static std::shared_ptr<T> FromHeld(HeldArg& held) {
    if (!held.holder) return nullptr;
    return std::shared_ptr<T>(held.holder->owner, static_cast<T*>(held.holder->object));
  }
  static std::shared_ptr<T> From(HostState&, v8::Local<v8::Value> v) {
    Holder* h = HostState::HolderOf(v);
    if (!h) return nullptr;
    return std::shared_ptr<T>(h->owner, static_cast<T*>(h->object));
  }
  static v8::Local<v8::Value> To(HostState& s, const std::shared_ptr<T>& object) {
    if (!object) return v8::Null(s.Isolate());
    // A polymorphic object crosses as its own bound class (a pointer event
    // handed over as event data shows its pointer members).
    if constexpr (std::is_polymorphic_v<T>) {
      const ClassInfo* own = ClassInfo::ByType(std::type_index(typeid(*object)));
      if (own && own != &ClassInfo::Of<T>() && own->IsA(ClassInfo::Of<T>())) {
        return s.WrapPlain(object, dynamic_cast<void*>(object.get()), *own);
      }
    }
    return s.WrapPlain(object, object.get(), ClassInfo::Of<T>());
  }
};

// A routine a member returns (to be started on a component by the script).
template <>
struct Converter<engine::Routine> {
  static v8::Local<v8::Value> To(HostState& s, engine::Routine&& routine) {
    return Converter<std::shared_ptr<engine::Routine>>::To(s, std::make_shared<engine::Routine>(std::move(routine)));
  }
};

}  // namespace binding
