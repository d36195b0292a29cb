#pragma once
// ButtonEx: the game's clickable control, a selectable with its own click
// event, a grey mode that gives its target image a grey material, a
// clipboard copy, and static builders of UI scene objects for the scripts.
//
// A press (a pointer click with the primary button, or a submit) runs
// m_OnClick while the control is active and interactable. A submit then
// shows the pressed state at once and returns to the current state after
// the colour fade's duration of unscaled time (a frame-stepped routine; at
// once for a duration of 0 or less).
//
// Grey state (at start, and on each IsImageGray set): the target image's
// material is grayMaterial while grey and the default one (none) otherwise;
// then onImageGrayChange is told (gray, grayMaterial). A target graphic
// that is not an image raises a null-reference error.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/render/material.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_event.h"

class ButtonEx : public engine::Selectable, public engine::IPointerClickHandler, public engine::ISubmitHandler {
 public:
  using ButtonClickedEvent = engine::UIEvent<>;
  using GrayChange = std::function<void(bool gray, engine::Material* material)>;

  ButtonClickedEvent m_OnClick;
  GrayChange onImageGrayChange;
  std::shared_ptr<engine::Material> grayMaterial;
  bool m_EnableImageGray = false;

  ButtonClickedEvent& onClick() { return m_OnClick; }
  void SetOnClick(const ButtonClickedEvent& e) { m_OnClick.ReplaceWith(e); }
  bool IsImageGray() const { return m_EnableImageGray; }
  void SetIsImageGray(bool gray);

  void OnPointerClick(engine::PointerEvent& e) override;
  void OnSubmit(engine::BaseEventData& e) override;
  // Puts the text on the system clipboard.
  static void CopyString(const std::string& copyString);

  // ---- Builders of UI scene objects (a UI object carries a UI rectangle) ----
  static engine::SceneObject* CreateUIElementRoot(const std::string& name, engine::Vector2 size);
  static engine::SceneObject* CreateUIElementRoot(const std::string& name, float w, float h);
  static engine::SceneObject* CreateUIObject(const std::string& name, engine::SceneObject* parent);
  // Nothing without a parent; else re-parents child under it (local
  // placement kept) and gives child and its descendants the parent's layer.
  static void SetParentAndAlign(engine::SceneObject* child, engine::SceneObject* parent);
  // go first, then its descendants depth first in child order.
  static void SetLayerRecursively(engine::SceneObject* go, int layer);
  static void SetDefaultTextValues(engine::Text* lbl);
  // A text that fills its parent, dark grey, centred.
  static engine::SceneObject* CreateUIText(const std::string& name, const std::string& text,
                                           engine::SceneObject* parent);
  static engine::SceneObject* GetOrCreateCanvasGameObject() { return nullptr; }
  // "Canvas" on the layer "UI": an overlay canvas, a canvas scaler and a UI raycaster.
  static engine::SceneObject* CreateNewUI();
  static void CreateEventSystem(bool select, engine::SceneObject* parent) {}

  static constexpr engine::Color kTextColor{50.0f / 255, 50.0f / 255, 50.0f / 255, 1};

 protected:
  void OnFirstFrame() override;

 private:
  void Press();
  void ApplyImageGray();
  engine::Routine FinishSubmit();
};
