/*
 * Turns pointer calls and fixed steps into click, long-press and double-click events. The pointer
 * methods set the flags and counts, and OnFixedStep advances the clocks while the pointer is down
 * and hands over to the step of the current mode.
 */
#include "ui/buttons/button_long_press.h"

#include "platform/engine/frame_time.h"

void ButtonLongPress::OnPointerDown(engine::PointerEvent&) {
  isDown = true;
  isPress = false;
  downTime = 0;
}

void ButtonLongPress::OnPointerUp(engine::PointerEvent&) {
  isDown = false;
  if (!IsDoubleClick && !isPress) onClick.Invoke();
  // isPress is cleared only after the event, so a listener that asks IsPress() still gets true.
  if (isPress) onPressEnd.Invoke();
  isPress = false;
}

void ButtonLongPress::OnBeginDrag(engine::PointerEvent&) { StopPress(); }
void ButtonLongPress::OnPointerExit(engine::PointerEvent*) { StopPress(); }

void ButtonLongPress::OnPointerClick(engine::PointerEvent*) {
  if (!IsDoubleClick) {
    onClick.Invoke();
  } else if (isPress) {
    isPress = false;
  } else {
    ++clickTimes;
  }
}

void ButtonLongPress::StopPress() {
  // downTime keeps its last value here; the next pointer down resets it.
  isDown = false;
  isPress = false;
}

void ButtonLongPress::EndPress() {
  if (isPress) onPressEnd.Invoke();
  StopPress();
}

void ButtonLongPress::OnDisable() { StopPress(); }

void ButtonLongPress::OnFixedStep() {
  if (!isDown) return;
  if (responseOnceByPress && isPress) return;
  downTime += engine::FrameTime::FixedUnscaledDeltaTime();
  if (IsDoubleClick) {
    StepDoubleClick();
  } else {
    StepLongPress();
  }
}

void ButtonLongPress::StepDoubleClick() {
  if (clickTimes < 1) return;
  clickIntervalTime += engine::FrameTime::DeltaTime();
  // The count is judged only when the window closes: three clicks in it raise one event, and a
  // single click is dropped.
  if (clickIntervalTime >= doubleClickIntervalTime) {
    if (clickTimes >= 2) onDoubleClick.Invoke();
    clickIntervalTime = 0;
    clickTimes = 0;
  }
}

void ButtonLongPress::StepLongPress() {
  clickIntervalTime += engine::FrameTime::DeltaTime();
  // The repeat clock also runs during the hold, so with the defaults it is long past 0.1 s when
  // the hold passes 1 s, and the first onPress follows onPressStart in the same step.
  if (downTime > pressDurationTime && clickIntervalTime >= pressIntervalTime) {
    if (!isPress) {
      isPress = true;
      onPressStart.Invoke();
    }
    if (isPress) onPress.Invoke();
    clickIntervalTime = 0;
  }
}
