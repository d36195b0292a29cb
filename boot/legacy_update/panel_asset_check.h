#pragma once
// The asset-check scene's screen. Once per frame it reads the updater's stage
// and progress and shows them as a bar with a running character, a status
// line, a percentage and, while downloading, the amount, speed and time left;
// it warns while the network is unreachable, offers the application update,
// shows the developer warning, and when the check is over loads "GameEntry"
// and unloads "AssetCheck". The bar runs 0 to 0.6 while checking and
// downloading, 0.6 to 1 while the entry scene loads, and never shrinks.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_load_async.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"

class Panel_AssetCheck : public engine::Component {
 public:
  static constexpr const char* TypeFullName() { return "Panel_AssetCheck"; }
  static constexpr const char* kEntryScene = "GameEntry";
  static constexpr const char* kCheckScene = "AssetCheck";

  Panel_AssetCheck() : engine::Component(engine::StepMask::Frame) {}

  engine::Ref<engine::Image> ImgBar;
  engine::Ref<engine::Text> TxtTip;
  engine::Ref<engine::Text> Text_bad_net_tip;
  engine::Ref<engine::Text> TextDownLoadInfo;
  engine::Ref<engine::Text> TextDownPercent;
  // The character running along the bar.
  engine::Ref<engine::UISkeletonGraphic> carAnim;
  float DownTimeCount = 0;
  engine::Color ColorNomal{1, 1, 1, 1};
  engine::Color ColorWrong{1, 0, 0, 1};
  engine::Ref<engine::Transform> TF_BadNetTip;
  engine::Ref<engine::Transform> TF_AppUpdate;
  engine::Ref<engine::Transform> TF_ApkResVersionWarning;
  engine::Ref<engine::Button> Btn_UpdateApp;
  engine::Ref<engine::Button> Btn_NotUpdateApp;
  engine::Ref<engine::Text> TextAppUpdateTip;
  engine::Ref<engine::Text> Text_res_version_tip;
  bool CanSwitchToGameEntryScene = true;
  float NetworkCheckTimeCount = 0;
  float PredictRemianTime = 999999;
  float OriBarWidth = 0;
  std::function<void()> cbUpdateApp;
  std::function<void()> cbNotUpdateApp;
  std::shared_ptr<engine::SceneLoadOperation> aoSceneLoad;

  void CheckAppVersion(const std::string& curVersion, std::function<void()> updateApp,
                       std::function<void()> notUpdateApp);
  void ShowApkResCheckWarning(const std::string& shouldVersion, const std::string& nowVersion);

  float BarValue() const;


 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void SetBar(float value, float carX);
  void ShowInfo(bool shown);
  void SwitchToGameEntry();
};
