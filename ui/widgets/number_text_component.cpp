#include "ui/widgets/number_text_component.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/frame_time.h"
#include "platform/engine/math.h"
#include "runtime/text/strict_int.h"

int NumberTextComponent::RollValue(int from, int to, float p) {
  // The span in 64 bits: int - int can overflow 32.
  const double span = static_cast<double>(static_cast<int64_t>(to) - from);
  const double value = std::nearbyint(static_cast<float>(from + span * p));
  // A float near the ends of the range can round past them.
  return static_cast<int>(std::clamp(value, double{INT32_MIN}, double{INT32_MAX}));
}

void NumberTextComponent::SetText(std::string value) {
  if (value == GetText()) return;
  auto number = text::ParseInt32(value);
  if (IsActiveAndEnabled() && number) {
    if (AnimationType == NumberAnimation::RollToTarget) {
      RollToNumber(*number);
    } else {
      Show(std::to_string(*number));
    }
    return;
  }
  // A text of its own replaces a roll under way (the roll would overwrite it).
  if (rolling_) StopRoutine(rollCoroutine);
  rolling_ = false;
  Show(std::move(value));
}

void NumberTextComponent::RollToNumber(int targetNumber) {
  if (rolling_) StopRoutine(rollCoroutine);
  rolling_ = false;
  if (!IsActiveAndEnabled()) {  // no routine can run: the target at once
    Show(std::to_string(targetNumber));
    return;
  }
  rollCoroutine = StartRoutine(Roll(targetNumber));
}

engine::Routine NumberTextComponent::Roll(int target) {
  rolling_ = true;
  auto shown = text::ParseInt32(GetText());
  if (shown && AnimationDuration > 0) {
    const int start = *shown;
    animElapse = 0;
    while (animElapse < AnimationDuration) {
      animElapse += engine::FrameTime::DeltaTime();
      const float p = engine::Clamp01(animElapse / AnimationDuration);
      Show(std::to_string(RollValue(start, target, p)));
      co_await engine::NextFrame{};
    }
  }
  Show(std::to_string(target));
  rolling_ = false;
}
