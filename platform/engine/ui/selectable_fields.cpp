/*
 * Builds a selectable's colour, sprite and trigger blocks from authored JSON objects. Each reader
 * first rejects unknown member names, then starts from a default-constructed block and overwrites
 * just the members that are present.
 */
#include "platform/engine/ui/selectable_fields.h"

#include <initializer_list>
#include <string_view>

namespace engine {
namespace {

using Json = nlohmann::json;

// Refuses a member outside `known`, so a misspelt one is caught.
void CheckMembers(const Json& v, std::initializer_list<std::string_view> known) {
  // Needed before the loop: an empty array has no items to refuse and would otherwise read as all
  // defaults.
  if (!v.is_object()) throw FieldError("expected an object");
  for (const auto& [key, value] : v.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) throw FieldError("unknown member \"" + key + "\"");
  }
}

// The type of `out` selects the ReadField conversion. A member that is present but null still goes
// through ReadField.
template <class M>
void ReadInto(const Json& v, const char* name, M& out) {
  if (v.contains(name)) out = ReadField<M>(v.at(name));
}

}  // namespace

ColorBlock ReadColorBlock(const Json& v) {
  // Keep this list in step with the reads below: a name missing here is refused, and one listed
  // without a read is silently ignored. For example, {"fadeDuration": 0.3} changes the duration
  // and keeps the default colours.
  CheckMembers(v, {"normalColor", "highlightedColor", "pressedColor", "selectedColor", "disabledColor",
                   "colorMultiplier", "fadeDuration"});
  ColorBlock b;
  ReadInto(v, "normalColor", b.normalColor);
  ReadInto(v, "highlightedColor", b.highlightedColor);
  ReadInto(v, "pressedColor", b.pressedColor);
  ReadInto(v, "selectedColor", b.selectedColor);
  ReadInto(v, "disabledColor", b.disabledColor);
  ReadInto(v, "colorMultiplier", b.colorMultiplier);
  ReadInto(v, "fadeDuration", b.fadeDuration);
  return b;
}

SpriteState ReadSpriteState(const Json& v) {
  CheckMembers(v, {"highlightedSprite", "pressedSprite", "selectedSprite", "disabledSprite"});
  // Sprites left out stay null, which makes SwapSprite show the image's own sprite for that state.
  SpriteState s;
  ReadInto(v, "highlightedSprite", s.highlightedSprite);
  ReadInto(v, "pressedSprite", s.pressedSprite);
  ReadInto(v, "selectedSprite", s.selectedSprite);
  ReadInto(v, "disabledSprite", s.disabledSprite);
  return s;
}

AnimationTriggers ReadAnimationTriggers(const Json& v) {
  CheckMembers(v, {"normalTrigger", "highlightedTrigger", "pressedTrigger", "selectedTrigger", "disabledTrigger"});
  AnimationTriggers t;
  ReadInto(v, "normalTrigger", t.normalTrigger);
  ReadInto(v, "highlightedTrigger", t.highlightedTrigger);
  ReadInto(v, "pressedTrigger", t.pressedTrigger);
  ReadInto(v, "selectedTrigger", t.selectedTrigger);
  ReadInto(v, "disabledTrigger", t.disabledTrigger);
  return t;
}

}  // namespace engine
