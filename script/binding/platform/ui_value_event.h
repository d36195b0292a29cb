#pragma once
// A UI event with one argument (a scroll view's value-changed event, an input
// field's submit event) as a script holds it: like UIEvent (ui_tables.cpp) it
// keeps its component by weak handle, so a destroyed component's event raises
// the engine's missing-object error.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/ui/ui_event.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert_callback.h"

namespace binding::platform {

template <class Arg>
struct UIValueEventRef {
  using Event = engine::UIEvent<Arg>;
  using Listener = std::function<void(Arg)>;

  engine::Ref<engine::Object> owner;
  Event* (*resolve)(engine::Object&) = nullptr;

  Event& Get() const {
    engine::Object* o = owner.Get();
    if (!o) engine::detail::ThrowDestroyed();
    return *resolve(*o);
  }
  void AddListener(Listener fn) { Get().AddListener(std::move(fn)); }
  // Every registration of that very script function.
  void RemoveListener(Listener fn) {
    Get().RemoveListenersWhere([&fn](const Listener& l) { return SameCallback(l, fn); });
  }
  void RemoveAllListeners() { Get().RemoveAllListeners(); }
  void Invoke(Arg value) { Get().Invoke(value); }
  int Count() { return Get().Count(); }
};

// The property getter that hands out the event of member E.
template <class C, class Arg, engine::UIEvent<Arg> C::*E>
std::shared_ptr<UIValueEventRef<Arg>> ValueEventOf(C& owner) {
  return std::make_shared<UIValueEventRef<Arg>>(UIValueEventRef<Arg>{
      engine::Ref<engine::Object>(&owner), [](engine::Object& o) { return &(static_cast<C&>(o).*E); }});
}

template <class Arg>
BindingTable ValueEventTable(const std::string& name) {
  using R = UIValueEventRef<Arg>;
  return Class<R>(name, true)
      .NoCtor()
      .template Method<&R::AddListener>("AddListener")
      .template Method<&R::RemoveListener>("RemoveListener")
      .template Method<&R::RemoveAllListeners>("RemoveAllListeners")
      .template Method<&R::Invoke>("Invoke")
      .template Method<&R::Count>("GetPersistentEventCount")
      .Build();
}

}  // namespace binding::platform
