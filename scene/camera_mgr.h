#pragma once
// The registry of the scene camera and the UI camera. Scripts or a scene set
// them; the screen-follow widget, text tips, culling and screen capture read
// them. Nothing else happens here.
#include "platform/engine/object.h"
#include "platform/engine/render/camera.h"
#include "runtime/singletons/mono_singleton.h"

class CameraMgr : public Utils::MonoSingleton<CameraMgr> {
 public:
  static constexpr const char* TypeFullName() { return "CameraMgr"; }

  CameraMgr() : MonoSingleton(engine::StepMask::None) {}

  engine::Ref<engine::Camera> sceneCamera;
  engine::Ref<engine::Camera> uiCamera;
};
