#pragma once
// The start-up object. Placed on a scene object of the first scene; when it is
// created it prepares the framework and requests the local configuration; once
// the configuration is applied it starts the asset package; on GameStart it
// loads the script bundle and from then on pumps the resource system once per frame.
#include <memory>
#include <string>

#include "boot/asset_config.h"
#include "boot/systems.h"
#include "platform/engine/component.h"
#include "platform/kit/controller.h"

namespace GameFramework {

class Boot : public engine::Component, public kit::IController {
 public:
  Boot();

  // Editor-set fields.
  bool IsDebug = false;
  bool IsJeskDebug = false;
  CoreSystem::AssetConfig AssetConfig;
  int AppFrameRate = 60;

  kit::IArchitecture* GetArchitecture() const override;
  // Does nothing; kept for the editor.
  void ClearWxCachBundles() {}

  bool IsStarted() const { return _bIsStart; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void LoadLocalConfig();
  void OnLocalConfig(const std::string& s);
  void OnLocalConfigFailed();
  void GameStart();
  void OnBravaPackageInit();
  void OnGameStart();
  void OnApplicationQuit();
  engine::Routine DoUpdate();

  std::shared_ptr<CoreSystem::IResSystem> _resSystem;
  bool _bIsStart = false;
  int quitListener_ = 0;
};

}  // namespace GameFramework
