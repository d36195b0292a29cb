#pragma once
// UIButtonAudio: asks the scripts' sound player to play audioName when its
// element is clicked (or when Play is called, for a description's
// listener). Nothing plays while the scripts have installed no player.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ui/event_handlers.h"

class UIButtonAudio : public engine::Component, public engine::IPointerClickHandler {
 public:
  UIButtonAudio() : engine::Component(engine::StepMask::None) {}

  std::string audioName;

  void OnPointerClick(engine::PointerEvent& e) override { Play(); }
  void Play();
};
