#pragma once
// The first screen: it sits in the first scene beside the start-up object and
// shows the start-up three ways. When the package has files to fetch it asks
// the player to confirm the download (its size in MB); while they arrive a
// bar and a byte count show the progress; once the game starts a closing bar
// fills over 1.5 s with three phase texts, and at its end the scripts' finish
// callback runs. Its static texts and font follow the language manager's
// current language, read when the panel is created. Every time is scaled,
// so a paused game freezes the closing bar.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/systems.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/text/font.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/kit/controller.h"
#include "ui/lang_info.h"

class Panel_LoadingHotupdate : public engine::Component, public kit::IController {
 public:
  static constexpr const char* TypeFullName() { return "Panel_LoadingHotupdate"; }

  Panel_LoadingHotupdate() : engine::Component(engine::StepMask::Frame) {}

  // Scene-set references.
  engine::Ref<engine::Text> LoadingText;       // the line under the bar
  engine::Ref<engine::Image> ProgressFront;    // the bar, by its fill amount
  engine::Ref<engine::Transform> ProgressBar;  // the marker travelling along the bar
  engine::Ref<engine::Text> txtUID;
  engine::Ref<engine::Text> txtVersion;
  engine::Ref<engine::Transform> panel_hotUpdateConfirm;  // the confirmation dialog
  engine::Ref<engine::Text> txtHotUpdateTip;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Button> btnExit;
  engine::Ref<engine::Text> txtExit;
  engine::Ref<engine::Button> btnStart;
  engine::Ref<engine::Text> txtStart;
  // 0 Simplified Chinese, 1 Traditional Chinese, 2 every other language.
  std::vector<engine::Ref<engine::SceneObject>> LogoInfos;
  // 0 the default, 1 Traditional Chinese, 2 Thai.
  std::vector<std::shared_ptr<engine::Font>> FontList;

  float _oriBarWidth = 0;
  // Set by the scripts; called once the closing bar has run.
  std::function<void()> onFinish;
  bool _startFakeLoading = false;
  float _timeCount = 0;
  std::shared_ptr<GameFramework::CoreSystem::IResSystem> _resSystem;
  bool bInit = false;
  bool bStartLoading = false;
  InScirptLanguageObject CurrentInScriptLanguage;
  float _checkTime = 1.5f;
  float _halfTime = 1.0f;
  float _quarterTime = 0.5f;

  kit::IArchitecture* GetArchitecture() const override;

  // Picks the language's font and gives it to every text of the panel.
  void ReSetFont();
  // On HotUpdatePrepared: the confirmation, or the closing bar when there is
  // nothing to download. Runs once.
  void _Init();
  // On GameStart (and from _Init): starts the closing bar once.
  void StartFakeLoading();

  // A byte count in megabytes (bytes / 1024 / 1024 in float) with that many
  // decimals, halves away from zero, followed by "Mb".
  static std::string MbText(int64_t bytes, int decimals);
  // What the progress template's marker becomes: "1.2Mb/3.0Mb/".
  static std::string ProgressMarkerText(int64_t doneBytes, int64_t totalBytes);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ApplyLanguage();
  // The confirm button: hides the dialog, follows the progress, starts the download.
  void OnConfirm();
  void OnDownloadProgress();
  void SetBar(float fill);
  float BarFill() const;
};
