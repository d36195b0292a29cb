#pragma once
// A UI event of a component as a script holds it (button.onClick): it keeps
// the component by weak handle, so a destroyed component's event raises the
// engine's missing-object error instead of reaching freed memory. Its table
// is the platform's "UIEvent" (ui_tables.cpp).
#include <memory>

#include "platform/engine/object.h"
#include "platform/engine/ui/ui_event.h"

namespace binding::platform {

struct UIEventRef {
  engine::Ref<engine::Object> owner;
  engine::UIEvent<>* (*resolve)(engine::Object&) = nullptr;

  engine::UIEvent<>& Event() const {
    engine::Object* o = owner.Get();
    if (!o) engine::detail::ThrowDestroyed();
    return *resolve(*o);
  }
};

// The handle of a component's event member, for a getter entry.
template <class C, class B, engine::UIEvent<> B::*E>
std::shared_ptr<UIEventRef> EventOf(C& owner) {
  return std::make_shared<UIEventRef>(UIEventRef{
      engine::Ref<engine::Object>(&owner), [](engine::Object& o) { return &(dynamic_cast<C&>(o).*E); }});
}

// A script assigning an event: another event's listeners replace this
// one's; null clears them.
template <class C, class B, engine::UIEvent<> B::*E>
void SetEventOf(C& owner, std::shared_ptr<UIEventRef> from) {
  engine::UIEvent<>& to = owner.*E;
  if (!from) {
    to.Clear();
    return;
  }
  const engine::UIEvent<>& source = from->Event();
  if (&source != &to) to.ReplaceWith(source);
}

}  // namespace binding::platform
