#pragma once
// ButtonLongPress: a press detector for any UI element: plain clicks, long
// presses with repeats, and a double-click mode, each reported through an
// event that a description or a script binds.
//
// The engine sends it pointer down, pointer up and begin drag only; its
// OnPointerExit and OnPointerClick are for the scripts to call (in
// double-click mode only OnPointerClick counts clicks).
//
// The step runs at each fixed step while the pointer is held:
//   the hold clock (downTime) gains the real time since the previous fixed
//   step, so it ignores the time scale; the repeat and double-click window
//   clock (clickIntervalTime) gains the fixed step's scaled time. At time
//   scale 0 no fixed step runs, so nothing moves.
//   Plain mode: once downTime > pressDurationTime and clickIntervalTime >=
//   pressIntervalTime, a long press starts (onPressStart) if none runs, then
//   onPress (unless an onPressStart listener stopped it), and the repeat
//   clock restarts. responseOnceByPress stops the step once a press runs.
//   Double-click mode: with at least one counted click, once the window
//   clock reaches doubleClickIntervalTime, onDoubleClick runs when two or
//   more were counted; then the clock and the count restart.
// The clocks are float sums of the fixed step: five steps of 0.02 s come
// to just under 0.1 s, so with the defaults a repeat comes every six fixed
// steps (0.12 s of game time).
// A release sends onClick (plain mode, no long press running), then
// onPressEnd (a long press running). A drag, OnPointerExit, StopPress and
// disabling end the press silently; EndPress ends it with onPressEnd.
#include "platform/engine/component.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/ui_event.h"

class ButtonLongPress : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler {
 public:
  ButtonLongPress() : engine::Component(engine::StepMask::Fixed) {}

  float pressDurationTime = 1;
  float pressIntervalTime = 0.1f;
  bool responseOnceByPress = false;
  float doubleClickIntervalTime = 0.5f;
  bool IsDoubleClick = false;
  engine::UIEvent<> onDoubleClick;
  engine::UIEvent<> onPress;
  engine::UIEvent<> onPressStart;
  engine::UIEvent<> onPressEnd;
  engine::UIEvent<> onClick;

  bool IsPress() const { return isPress; }

  void OnPointerDown(engine::PointerEvent& e) override;
  void OnPointerUp(engine::PointerEvent& e) override;
  void OnBeginDrag(engine::PointerEvent& e) override;
  void OnPointerExit(engine::PointerEvent* e);
  void OnPointerClick(engine::PointerEvent* e);
  void StopPress();
  void EndPress();

  // The clocks and counters, for tests and diagnostics.
  bool IsDown() const { return isDown; }
  float DownTime() const { return downTime; }
  float ClickIntervalTime() const { return clickIntervalTime; }
  int ClickTimes() const { return clickTimes; }

 protected:
  void OnFixedStep() override;
  void OnDisable() override;

 private:
  void StepDoubleClick();
  void StepLongPress();

  bool isDown = false;
  bool isPress = false;
  float downTime = 0;
  float clickIntervalTime = 0;
  int clickTimes = 0;
};
