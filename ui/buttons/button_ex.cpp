/*
 * Runs a clickable control with a grey look, and builds plain UI objects through static helpers.
 * Pointer clicks and submits meet in Press, which checks the state before it raises the event; a
 * submit also plays the pressed look through a routine. The builders stack up: CreateUIText uses
 * CreateUIObject, which attaches through SetParentAndAlign and so takes over the parent's layer.
 */
#include "ui/buttons/button_ex.h"

#include "platform/engine/device_settings.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/errors.h"

using engine::SceneObject;
using engine::UIRect;

void ButtonEx::OnFirstFrame() {
  engine::EngineLog::Info(std::string("start m_EnableImageGray :") + (m_EnableImageGray ? "True" : "False"));
  // Applies the initial flag too, so the material and the listener agree with it without a call to
  // SetIsImageGray.
  ApplyImageGray();
}

void ButtonEx::SetIsImageGray(bool gray) {
  m_EnableImageGray = gray;
  ApplyImageGray();
}

void ButtonEx::ApplyImageGray() {
  // The material is changed before the callback, so a listener already sees the new look on the
  // image.
  engine::Image* target = image();
  if (!target) throw runtime::NullReferenceError("ButtonEx \"" + Name() + "\" has no target image for its grey state");
  target->material = m_EnableImageGray ? grayMaterial : nullptr;
  if (onImageGrayChange) onImageGrayChange(m_EnableImageGray, grayMaterial.get());
}

void ButtonEx::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // The UI profiler's "Button.onClick" marker has no stand-in: nothing is measured.
  m_OnClick.Invoke();
}

void ButtonEx::OnPointerClick(engine::PointerEvent& e) {
  if (e.button != engine::PointerButton::Left) return;
  Press();
}

void ButtonEx::OnSubmit(engine::BaseEventData&) {
  Press();
  // Tested again after Press, because a click listener may have disabled the control; a pressed
  // look and a routine must not start on it then.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  DoStateTransition(engine::SelectionState::Pressed, true);
  StartRoutine(FinishSubmit());
}

engine::Routine ButtonEx::FinishSubmit() {
  const float duration = colors.fadeDuration;
  float elapsed = 0;
  while (elapsed < duration) {
    // Time is added before the wait: with a fade of 0.1 s and frames of 0.04 s the sum runs 0.04,
    // 0.08, 0.12, so the routine waits three frames.
    elapsed += engine::FrameTime::UnscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  // The state is read after the wait, so a change of selection during the fade decides where the
  // control ends up.
  DoStateTransition(CurrentSelectionState(), false);
}

void ButtonEx::CopyString(const std::string& copyString) { engine::DeviceSettings::SetClipboard(copyString); }

SceneObject* ButtonEx::CreateUIElementRoot(const std::string& name, engine::Vector2 size) {
  SceneObject* o = SceneObject::Create<UIRect>(name);
  UIRect::Of(o)->SetSizeDelta(size);
  return o;
}

SceneObject* ButtonEx::CreateUIElementRoot(const std::string& name, float w, float h) {
  return CreateUIElementRoot(name, engine::Vector2{w, h});
}

SceneObject* ButtonEx::CreateUIObject(const std::string& name, SceneObject* parent) {
  // Created with a UIRect from the start; with a null parent the object is left without one and
  // keeps its own layer.
  SceneObject* o = SceneObject::Create<UIRect>(name);
  SetParentAndAlign(o, parent);
  return o;
}

void ButtonEx::SetParentAndAlign(SceneObject* child, SceneObject* parent) {
  if (!parent) return;
  if (!child) throw runtime::NullReferenceError("SetParentAndAlign: the child is null");
  child->Transform()->SetParent(parent->Transform(), false);
  // Uses the parent's layer for the whole subtree, because setting a layer on one object does not
  // reach its children.
  SetLayerRecursively(child, parent->Layer());
}

void ButtonEx::SetLayerRecursively(SceneObject* go, int layer) {
  if (!go) throw runtime::NullReferenceError("SetLayerRecursively: the object is null");
  go->SetLayer(layer);
  for (SceneObject* child : go->Children()) SetLayerRecursively(child, layer);
}

void ButtonEx::SetDefaultTextValues(engine::Text* lbl) {
  if (!lbl) throw runtime::NullReferenceError("SetDefaultTextValues: the text is null");
  lbl->color = kTextColor;
}

SceneObject* ButtonEx::CreateUIText(const std::string& name, const std::string& text, SceneObject* parent) {
  SceneObject* o = CreateUIObject(name, parent);
  auto* label = o->Add<engine::Text>();
  label->SetText(text);
  SetDefaultTextValues(label);
  UIRect* rect = UIRect::Of(o);
  // Anchors at opposite corners make the size delta an offset from the parent's size, so zero
  // means exactly as large as the parent, also after it is resized.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  return o;
}

SceneObject* ButtonEx::CreateNewUI() {
  SceneObject* root = SceneObject::Create<UIRect>("Canvas");
  // The layer is looked up by name, so it follows the project's layer table rather than a fixed
  // index.
  root->SetLayer(engine::LayerNames::IndexOf("UI"));
  root->Add<engine::Canvas>()->renderMode = engine::CanvasMode::Overlay;
  root->Add<engine::CanvasScaler>();
  root->Add<engine::UIRaycaster>();
  return root;
}
