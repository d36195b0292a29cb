#pragma once
// A text that counts to a new integer: setting its text to a 32-bit integer
// (blanks around and a sign allowed, no group separators) while it is active
// and enabled rolls from the number shown to the new one over
// AnimationDuration seconds of scaled time (RollToTarget), or shows the
// number's plain form at once (Nothing: "007" shows as 7). Anything else is
// shown as it is (and ends a roll under way); setting the text shown
// already does nothing.
//
// A roll shows, each frame from the one it starts in, start + (target -
// start) x elapsed / duration rounded to the nearest integer (halves to
// even), the elapsed time already counting the starting frame's delta; it
// ends on the target. A new roll replaces the one under way, starting from
// the number shown at that moment; a shown text that is not a number makes
// the roll show the target at once.
#include <string>

#include "platform/engine/routine.h"
#include "platform/engine/ui/graphic.h"

class NumberTextComponent : public engine::Text {
 public:
  enum class NumberAnimation { Nothing = 0, RollToTarget = 1 };

  NumberAnimation AnimationType = NumberAnimation::RollToTarget;
  float AnimationDuration = 0.5f;

  // Takes over the text's setter: every writer of the text comes here.
  void SetText(std::string value) override;
  void RollToNumber(int targetNumber);
  bool Rolling() const { return rolling_; }

  // The value a roll shows at a progress p in 0..1.
  static int RollValue(int from, int to, float p);

 private:
  // Shown values go straight to the stored text and never start a roll.
  void Show(std::string value) { engine::Text::SetText(std::move(value)); }
  engine::Routine Roll(int target);

  engine::RoutineHandle rollCoroutine;
  float animElapse = 0;
  bool rolling_ = false;
};
