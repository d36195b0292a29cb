#pragma once
// A scene component that fetches six singletons when it is created and
// holds them (nothing reads them): the guide's mouse, the screen capture,
// the Android utility bridge, the older asset-check updater (so placing this
// component in a scene starts an older asset check), the older bundle loader
// and the camera registry, each created if missing, in that order.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class MouseSimulator;
class ScreenCaptureMgr;
class QuorvToAndroid;
class AssetsUpdateMgr;
class CameraMgr;
namespace Utils {
class ResourceHelper;
}

class BrennAvoidStrip : public engine::Component {
 public:
  BrennAvoidStrip() : engine::Component(engine::StepMask::None) {}

  engine::Ref<MouseSimulator> _MouseSimulator;
  engine::Ref<ScreenCaptureMgr> _ScreenCaptureMgr;
  engine::Ref<QuorvToAndroid> _QuorvToAndroid;
  engine::Ref<AssetsUpdateMgr> _AssetsUpdateMgr;
  std::shared_ptr<Utils::ResourceHelper> _ResourceHelper;
  engine::Ref<CameraMgr> _CameraMgr;

 protected:
  void OnCreate() override;
};
