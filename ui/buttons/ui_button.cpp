/*
 * Each override lets the engine's base handler finish first, so the button keeps its normal
 * behaviour and the log line comes after whatever the base call triggered synchronously.
 */
#include "ui/buttons/ui_button.h"

#include "platform/engine/engine_log.h"

void UIButton::OnCreate() {
  onClick.AddListener([] { engine::EngineLog::Error("on Click"); });
}

void UIButton::Select() {
  engine::Button::Select();
  engine::EngineLog::Error("select");
}

void UIButton::OnPointerClick(engine::PointerEvent& e) {
  engine::Button::OnPointerClick(e);
  engine::EngineLog::Error("OnPointerClick");
}

void UIButton::OnSubmit(engine::BaseEventData& e) {
  engine::Button::OnSubmit(e);
  engine::EngineLog::Error("OnSubmit");
}
