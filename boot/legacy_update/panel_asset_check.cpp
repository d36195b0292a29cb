/*
 * Turns the updater's state string into what the panel shows, by polling AssetsUpdateMgr in
 * OnFrame. OnFirstFrame resets the widgets and connects the buttons, whose listeners run the
 * callbacks that CheckAppVersion stored. Bar and character move together through SetBar. Once a
 * finished state is seen, SwitchToGameEntry starts the scene load, and the progress of that
 * operation fills the rest of the bar on later frames.
 */
#include "boot/legacy_update/panel_asset_check.h"

#include <algorithm>
#include <cmath>

#include "boot/legacy_update/assets_update_config.h"
#include "boot/legacy_update/assets_update_mgr.h"
#include "boot/legacy_update/progress_text.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tweens.h"

namespace {

void SetShown(const engine::Ref<engine::Transform>& t, bool shown) {
  if (engine::Transform* tf = t.Get()) tf->GetSceneObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (engine::Text* x = t.Get()) x->SetText(text);
}

// Setup pose, no tracks, "run" looping on track 0.
void StartRunning(engine::UISkeletonGraphic& car) {
  engine::SkeletonState* state = car.Runtime().State();
  if (!state) {
    engine::EngineLog::Warning("Panel_AssetCheck: the running character has no skeleton data");
    return;
  }
  // Pose and tracks are cleared first so that nothing of an earlier animation remains under "run".
  state->SetToSetupPose();
  state->ClearTracks();
  // An exception here, for instance over the animation name, costs only the running character; the
  // panel carries on.
  try {
    state->SetAnimation(0, "run", true);
  } catch (const std::exception& e) {
    engine::EngineLog::Warning(std::string("Panel_AssetCheck: ") + e.what());
  }
}

}  // namespace

// Without a bar image this is 0, so the growth tests in OnFrame then let every target above 0
// through.
float Panel_AssetCheck::BarValue() const {
  engine::Image* bar = ImgBar.Get();
  return bar ? bar->FillAmount() : 0.0f;
}

// value is the fill fraction, carX a distance in the units of the car's parent rectangle; the
// character's height is kept.
void Panel_AssetCheck::SetBar(float value, float carX) {
  if (engine::Image* bar = ImgBar.Get()) bar->SetFillAmount(value);
  if (engine::UIRect* car = carAnim ? carAnim->Rect() : nullptr) {
    engine::Vector2 p = car->AnchoredPosition();
    car->SetAnchoredPosition({carX, p.y});
  }
}

void Panel_AssetCheck::ShowInfo(bool shown) {
  if (engine::Text* info = TextDownLoadInfo.Get()) info->GetSceneObject()->SetActive(shown);
}

void Panel_AssetCheck::OnFirstFrame() {
  DownTimeCount = 0;
  SetBar(0, 0);
  if (engine::Text* tip = TxtTip.Get()) tip->color = ColorNomal;
  ShowInfo(false);
  SetText(TextDownPercent, "");
  // Looked up by child name, replacing whatever TF_BadNetTip held before. If the child is missing
  // the reference becomes null and SetShown skips it.
  engine::SceneObject* badNet = GetSceneObject()->FindChild("ImgBadNetTip");
  TF_BadNetTip = badNet ? badNet->GetTransform() : nullptr;
  SetShown(TF_BadNetTip, false);
  SetShown(TF_ApkResVersionWarning, false);
  SetShown(TF_AppUpdate, false);
  SetText(Text_bad_net_tip, engine::App::Platform() == engine::RuntimePlatform::IPhone
                                ? "网络连接失败，请在 设置-Tavrinhall-无线数据 中为App指定网络权限"
                                : "网络连接失败，请检查您的网络配置并尝试重新连接");
  // Measured once and used as the character's full run. It stays at its default of 0 without a
  // bar, which keeps the character at x 0.
  if (engine::Image* bar = ImgBar.Get(); bar && bar->Rect()) OriBarWidth = bar->Rect()->GetRect().width;
  if (badNet) {
    if (engine::SceneObject* confirm = badNet->FindChild("Btn_Confirm")) {
      if (auto* button = confirm->Get<engine::Button>()) {
        engine::Ref<engine::Transform> tip = TF_BadNetTip;
        button->onClick.AddListener([tip] { SetShown(tip, false); });
      }
    }
  }
  if (engine::UISkeletonGraphic* car = carAnim.Get()) StartRunning(*car);
  // The listeners hold this reference rather than a raw this, and test it on each click because
  // the panel may be gone by then.
  engine::Ref<Panel_AssetCheck> self(this);
  if (engine::Button* update = Btn_UpdateApp.Get()) {
    update->onClick.AddListener([self] {
      Panel_AssetCheck* panel = self.Get();
      // Until CheckAppVersion has supplied a callback, a click does nothing, not even open the
      // download page.
      if (!panel || !panel->cbUpdateApp) return;
      engine::App::OpenURL(AssetsUpdateConfig::AppDownloadUrl);
      // Called through a copy: the callback may replace cbUpdateApp or end the panel, which would
      // destroy the function object while it runs.
      auto callback = panel->cbUpdateApp;
      callback();
    });
  }
  if (engine::Button* decline = Btn_NotUpdateApp.Get()) {
    decline->onClick.AddListener([self] {
      Panel_AssetCheck* panel = self.Get();
      if (!panel || !panel->cbNotUpdateApp) return;
      SetShown(panel->TF_AppUpdate, false);
      auto callback = panel->cbNotUpdateApp;
      callback();
    });
  }
}

// Callbacks are stored before the dialog appears, so a click finds them ready. Declining hides the
// dialog again; choosing the update leaves it up.
void Panel_AssetCheck::CheckAppVersion(const std::string& curVersion, std::function<void()> updateApp,
                                       std::function<void()> notUpdateApp) {
  cbUpdateApp = std::move(updateApp);
  cbNotUpdateApp = std::move(notUpdateApp);
  SetText(TextAppUpdateTip, "当前已更新到<color=green>" + curVersion +
                                "</color>版本，您的版本过低，为了更好的游戏体验，请前往商店更新！");
  SetShown(TF_AppUpdate, true);
}

// The message names nowVersion first, in red, and shouldVersion second, in green, the reverse of
// the parameter order.
void Panel_AssetCheck::ShowApkResCheckWarning(const std::string& shouldVersion, const std::string& nowVersion) {
  SetShown(TF_ApkResVersionWarning, true);
  SetText(Text_res_version_tip,
          "检测到当前随包资源版本号是：<color=red>" + nowVersion +
              "</color> 而最新的随包资源版本应该为:<color=green>" + shouldVersion +
              "</color>,为避免产生大量热更消耗CDN流量，请检查是否替换了工程里的最新资源包，资源包路径：<color=black>"
              "\\quorvLibrary\\src\\main\\assets</color>");
}

void Panel_AssetCheck::OnFrame() {
  using legacy_update::PercentText;
  const bool reachable = engine::App::Reachability() != engine::NetworkReachability::NotReachable;
  NetworkCheckTimeCount += engine::FrameTime::DeltaTime();
  // The tip is refreshed about once a second, so one that the player closed comes back at the next
  // tick if the network is still unreachable.
  if (NetworkCheckTimeCount >= 1.0f) {
    NetworkCheckTimeCount = 0;
    SetShown(TF_BadNetTip, !reachable);
    if (!reachable) return;
  }
  // Between ticks an unreachable network still freezes bar and texts at their last values.
  if (!reachable) return;

  AssetsUpdateMgr* mgr = AssetsUpdateMgr::GetInstance();
  if (!mgr) return;
  const std::string& state = mgr->State;
  if (state == "ResCheck") {
    // Progress 0.5 fills about 0.3 of the bar; with a bar 400 wide the character then stands near
    // x 120.
    const float target = std::clamp(mgr->ResCheckProgress, 0.0f, 1.0f) * 0.6f;
    if (target <= BarValue()) return;
    SetBar(target, target * OriBarWidth);
    if (mgr->IsResVersionFileDownloadFailed) {
      if (engine::Text* tip = TxtTip.Get()) {
        tip->color = ColorWrong;
        tip->SetText("资源服务器异常！");
      }
      return;
    }
    SetText(TxtTip, "正在检测资源...");
    SetText(TextDownPercent, PercentText(target));
  } else if (state == "ResUpdate") {
    const float target = std::clamp(mgr->ResUpdateProgress, 0.0f, 1.0f) * 0.6f;
    if (target <= BarValue()) return;
    DownTimeCount += engine::FrameTime::DeltaTime();
    SetBar(target, target * OriBarWidth);
    SetText(TextDownPercent, PercentText(target));
    auto figures = legacy_update::ComputeDownloadFigures(target, mgr->NeedDownFilesBytes, DownTimeCount);
    // Keeps the shown time steady: with 30 s on display an estimate of 31.5 changes nothing, while
    // 29 or 33 replaces it. The large starting value gives way to the first lower estimate.
    if (figures.left < PredictRemianTime || figures.left > PredictRemianTime + 2.0f) PredictRemianTime = figures.left;
    ShowInfo(true);
    SetText(TextDownLoadInfo, legacy_update::DownloadInfoText(figures, PredictRemianTime));
    SetText(TxtTip, "正在更新资源");
  } else if (state == "UpdateResFinish" || state == "CheckResFinish") {
    // aoSceneLoad is null until SwitchToGameEntry has run, which holds the bar at 0.6; a load
    // progress of 0.5 then gives 0.8.
    const float loaded = aoSceneLoad ? 0.6f + 0.4f * aoSceneLoad->Progress() : 0.6f;
    const float bar = std::clamp(loaded, 0.0f, 1.0f);
    const bool downloaded = state == "UpdateResFinish";
    // After a download the character follows the bar; when the check found nothing to download it
    // is put at the far end at once.
    SetBar(bar, downloaded ? bar * OriBarWidth : OriBarWidth);
    ShowInfo(false);
    SetText(TxtTip, downloaded ? "正在更新资源" : "正在检测资源...");
    SetText(TextDownPercent, PercentText(bar));
    // The finished state persists over many frames, so the flag is cleared before the call to
    // start the load once. Setting it to false beforehand holds the switch back.
    if (CanSwitchToGameEntryScene) {
      CanSwitchToGameEntryScene = false;
      SwitchToGameEntry();
    }
  }
}

void Panel_AssetCheck::SwitchToGameEntry() {
  // Additive loading keeps the check scene, and with it this panel, alive to show the load's
  // progress.
  aoSceneLoad = engine::AsyncSceneLoads::LoadAsync(kEntryScene, engine::LoadMode::Additive);
  aoSceneLoad->allowSceneActivation = true;
  aoSceneLoad->Completed([](engine::SceneLoadOperation& op) {
    engine::Scene entry = op.GetScene();
    // A dummy tween of 0.2 s stands for the pause before the switch.
    tween::Tweens::Float(0, 1, 0.2f, [](float) {})->OnComplete([entry] {
      // The scene is tested again because the tween ends later than the load and the scene may
      // have gone meanwhile.
      if (!entry.IsValid() || !entry.IsLoaded()) return;
      // The entry scene becomes active before the check scene is unloaded, so the active scene is
      // never the one being removed.
      engine::Scenes::SetActive(entry);
      engine::Scenes::Unload(kCheckScene);
    });
  });
}
