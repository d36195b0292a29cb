#pragma once
// The authored fields of selectables and of events, for the registration of
// every selectable type (the engine's button, the host's own buttons):
//
//   auto entry = ComponentRegistry::Register<Button>("Button");
//   SelectableFields(entry);
//   EventField(entry, "onClick", &Button::onClick);
//
// Selectable fields: "interactable", "transition" (0 none, 1 colour tint,
// 2 sprite swap, 3 animation), "targetGraphic" (a graphic component), "colors"
// {normalColor, highlightedColor, pressedColor, selectedColor, disabledColor,
// colorMultiplier, fadeDuration} (members left out keep their defaults),
// "spriteState" {highlightedSprite, pressedSprite, selectedSprite,
// disabledSprite} (assets) and "animationTriggers" {normalTrigger, ...}.
// An event field takes the persistent listeners of ui_event.h.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/component_registry.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

ColorBlock ReadColorBlock(const nlohmann::json& v);
SpriteState ReadSpriteState(const nlohmann::json& v);
AnimationTriggers ReadAnimationTriggers(const nlohmann::json& v);

template <class T>
void SelectableFields(ComponentRegistry::Entry<T>& entry) {
  entry.Field("interactable", [](T& s, const nlohmann::json& v) { s.SetInteractable(ReadField<bool>(v)); })
      .Field("transition", &Selectable::transition)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", [](T& s, const nlohmann::json& v) { s.colors = ReadColorBlock(v); })
      .Field("spriteState", [](T& s, const nlohmann::json& v) { s.spriteState = ReadSpriteState(v); })
      .Field("animationTriggers", [](T& s, const nlohmann::json& v) { s.animationTriggers = ReadAnimationTriggers(v); })
      .Copy([](const T& from, T& to, const CloneMap&) {
        to.SetInteractable(from.Interactable());
        to.colors = from.colors;
        to.spriteState = from.spriteState;
        to.animationTriggers = from.animationTriggers;
      });
}

// Authored persistent listeners, copied by clones; run-time listeners are neither.
template <class T, class B, class... A>
  requires std::is_base_of_v<B, T>
void EventField(ComponentRegistry::Entry<T>& entry, std::string name, UIEvent<A...> B::*member) {
  entry.Field(std::move(name), [member](T& c, const nlohmann::json& v) {
         (c.*member).SetPersistentCalls(ReadPersistentCalls(v));
       })
      .Copy([member](const T& from, T& to, const CloneMap& map) { (to.*member).CopyPersistentFrom(from.*member, map); });
}

}  // namespace engine
