/*
 * Drives the loading screen from events and frames. After the texts and font are set,
 * HotUpdatePrepared leads to _Init, which either opens the confirmation or goes straight to the
 * closing bar; confirming starts the download, whose progress events move the bar. GameStart also
 * leads to the closing bar, which OnFrame advances until onFinish is called. The two flags bInit
 * and bStartLoading make each of these entries take effect once. The bar's current fill is read
 * back from the image and serves as the state that keeps it from moving backwards.
 */
#include "boot/panel_loading_hotupdate.h"

#include <algorithm>
#include <exception>

#include "boot/brava_asset_system.h"
#include "boot/core.h"
#include "boot/framework_events.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/number_format.h"
#include "platform/engine/scene_object.h"
#include "runtime/errors.h"
#include "runtime/extensions/quorv_extention.h"
#include "runtime/extensions/quorv_object_extends.h"
#include "ui/language_manager.h"

namespace {

using GameFramework::CoreSystem::BravaAssetSystem;
using GameFramework::CoreSystem::IBravaAssetSystem;

// The element of a scene-set list; a list too short ends the step, as an
// index past the end does.
template <class T>
const T& Element(const std::vector<T>& list, int index, const char* listName) {
  // The negative test comes first, because the cast would turn -1 into a huge index.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    throw runtime::ArgumentOutOfRangeError(std::string("Panel_LoadingHotupdate: ") + listName + " has no element " +
                                           std::to_string(index));
  }
  return list[static_cast<size_t>(index)];
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

// Megabytes as the panel counts them: float division, step by step.
float Megabytes(int64_t bytes) { return static_cast<float>(bytes) / 1024.0f / 1024.0f; }

}  // namespace

std::string Panel_LoadingHotupdate::MbText(int64_t bytes, int decimals) {
  // 1572864 bytes with two decimals is 1.5 megabytes and reads "1.50Mb".
  return engine::FormatFixed(static_cast<double>(Megabytes(bytes)), decimals) + "Mb";
}

std::string Panel_LoadingHotupdate::ProgressMarkerText(int64_t doneBytes, int64_t totalBytes) {
  return MbText(doneBytes, 1) + "/" + MbText(totalBytes, 1) + "/";
}

kit::IArchitecture* Panel_LoadingHotupdate::GetArchitecture() const { return GameFramework::Core::Interface(); }

void Panel_LoadingHotupdate::OnCreate() {
  // A missing font, logo or language entry is logged and ends the language step there, so texts
  // not yet set keep their scene values.
  try {
    ApplyLanguage();
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
  }
}

void Panel_LoadingHotupdate::ApplyLanguage() {
  ReSetFont();
  const LanguageIndex key = LanguageManager::GetInstance()->curLanguage;
  // Language value 1 keeps logo 1, while value 5 falls back to logo 2.
  const int logo = static_cast<int>(key) < 2 ? static_cast<int>(key) : 2;
  engine::SceneObject* shown = Element(LogoInfos, logo, "LogoInfos").Get();
  if (!shown) throw runtime::NullReferenceError("Panel_LoadingHotupdate: LogoInfos[" + std::to_string(logo) + "] is not set");
  shown->SetActive(true);
  // Kept as a member because the confirmation, progress and closing texts are all taken from it
  // later.
  CurrentInScriptLanguage = LanguageManager::GetInstance()->GetAllLanguageConfig(key)->StaticConfig;
  SetText(txtTitle, CurrentInScriptLanguage.title);
  SetText(txtStart, CurrentInScriptLanguage.sure);
  SetText(txtExit, CurrentInScriptLanguage.quit);
}

void Panel_LoadingHotupdate::ReSetFont() {
  const LanguageIndex language = LanguageManager::GetInstance()->curLanguage;
  // Element 0 is fetched for each language, so an empty list throws even when another font would
  // be chosen.
  std::shared_ptr<engine::Font> font = Element(FontList, 0, "FontList");
  if (language == LanguageIndex::Chinese_Traditional) {
    font = Element(FontList, 1, "FontList");
  } else if (language == LanguageIndex::Thai) {
    font = Element(FontList, 2, "FontList");
  }
  for (const auto* text : {&LoadingText, &txtUID, &txtVersion, &txtHotUpdateTip, &txtTitle, &txtExit, &txtStart}) {
    if (engine::Text* t = text->Get()) {
      // The font is assigned directly, so the text is told to rebuild its vertices afterwards.
      t->font = font;
      t->SetVerticesDirty();
    }
  }
}

void Panel_LoadingHotupdate::OnFirstFrame() {
  float height = 0;
  QuorvObjectExtends::GetRectTransformWidthHeight(ProgressFront.Get(), _oriBarWidth, height);
  _resSystem = GetSystem<GameFramework::CoreSystem::IResSystem>();
  QuorvObjectExtends::SetActive(panel_hotUpdateConfirm.Get(), false);
  using namespace GameFramework::CoreSystem;
  // The handlers capture the bare panel pointer, so their registration is tied to the life of the
  // scene object.
  RegisterEvent<HotUpdatePrepared>([this](const HotUpdatePrepared&) { _Init(); })
      .UnRegisterWhenDestroyed(GetSceneObject());
  RegisterEvent<GameStart>([this](const GameStart&) { StartFakeLoading(); })
      .UnRegisterWhenDestroyed(GetSceneObject());
}

void Panel_LoadingHotupdate::_Init() {
  // The flag is set before any step that can fail, so a repeated event cannot add the button
  // listeners twice, even after an early return or an error.
  if (bInit) return;
  bInit = true;
  // A failing step is logged here: the event's sender carries on with its road.
  try {
    // Measured again so that the marker's travel uses the bar's width at the time of this event.
    float height = 0;
    QuorvObjectExtends::GetRectTransformWidthHeight(ProgressFront.Get(), _oriBarWidth, height);
    auto system = std::dynamic_pointer_cast<BravaAssetSystem>(GetSystem<IBravaAssetSystem>());
    const auto downloader = system ? system->HotFileDownloader() : nullptr;
    if (!downloader) return;
    if (downloader->TotalDownloadBytes() <= 0) {
      QuorvObjectExtends::SetActive(panel_hotUpdateConfirm.Get(), false);
      // This sets bStartLoading, so a GameStart arriving later does not restart the bar.
      StartFakeLoading();
      return;
    }
    QuorvObjectExtends::SetActive(panel_hotUpdateConfirm.Get(), true);
    SetText(txtHotUpdateTip, QuorvExtention::FormatString(CurrentInScriptLanguage.content,
                                                          {MbText(downloader->TotalDownloadBytes(), 2)}));
    if (engine::Button* exit = btnExit.Get()) exit->onClick.AddListener([] { engine::App::Quit(); });
    if (engine::Button* start = btnStart.Get()) {
      // The button may sit outside the panel's object and outlive it.
      engine::Ref<Panel_LoadingHotupdate> self(this);
      start->onClick.AddListener([self] {
        if (Panel_LoadingHotupdate* panel = self.Get()) panel->OnConfirm();
      });
    }
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
  }
}

void Panel_LoadingHotupdate::OnConfirm() {
  QuorvObjectExtends::SetActive(panel_hotUpdateConfirm.Get(), false);
  using GameFramework::CoreSystem::PatchOperationDownloadProgress;
  // Registered before the download starts, so progress reported during the start call is not
  // missed.
  RegisterEvent<PatchOperationDownloadProgress>([this](const PatchOperationDownloadProgress&) { OnDownloadProgress(); })
      .UnRegisterWhenDestroyed(GetSceneObject());
  if (auto assets = std::dynamic_pointer_cast<BravaAssetSystem>(GetSystem<IBravaAssetSystem>()))
    assets->StartDownHotFiles();
}

// The event's own counts are files; the bar follows the downloader's bytes.
void Panel_LoadingHotupdate::OnDownloadProgress() {
  try {
    auto system = std::dynamic_pointer_cast<BravaAssetSystem>(GetSystem<IBravaAssetSystem>());
    const auto downloader = system ? system->HotFileDownloader() : nullptr;
    if (!downloader) return;
    const int64_t done = downloader->CurrentDownloadBytes();
    const int64_t total = downloader->TotalDownloadBytes();
    // With 3 of 12 megabytes done the fill is 0.25.
    const float r = std::clamp(static_cast<float>(done) / static_cast<float>(total), 0.0f, 1.0f);
    // A lower value than the one shown leaves the bar where it is, while the text below still
    // follows the latest counts.
    if (r > BarFill()) SetBar(r);
    SetText(LoadingText, QuorvExtention::FormatString(CurrentInScriptLanguage.loadingProgress,
                                                      {ProgressMarkerText(done, total)}));
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
  }
}

void Panel_LoadingHotupdate::StartFakeLoading() {
  if (bStartLoading) return;
  bStartLoading = true;
  _startFakeLoading = true;
  QuorvObjectExtends::SetAnchorPositionX(ProgressBar.Get(), 0);
  // The fill must go back to zero here: OnFrame only ever raises it, so a bar left full by the
  // download would stand still through the closing phase.
  if (engine::Image* bar = ProgressFront.Get()) bar->SetFillAmount(0);
  _timeCount = 0;
}

void Panel_LoadingHotupdate::OnFrame() {
  if (!_startFakeLoading) return;
  _timeCount += engine::FrameTime::DeltaTime();
  const float r = std::clamp(_timeCount / _checkTime, 0.0f, 1.0f);
  if (r > BarFill()) SetBar(r);
  // With the default times, 0.3 s shows the network check, 0.7 s the login text and 1.2 s the
  // scene text.
  SetText(LoadingText, _timeCount < _quarterTime ? CurrentInScriptLanguage.loadingCheckNet
                       : _timeCount < _halfTime  ? CurrentInScriptLanguage.loadingLogining
                                                 : CurrentInScriptLanguage.loadingLoadingScren);
  // Strictly greater, so a count of exactly _checkTime shows the full bar and finishes on a later
  // frame.
  if (_timeCount > _checkTime) {
    // Cleared before the callback, so onFinish runs once even if it throws; bStartLoading stays
    // set and blocks another run.
    _startFakeLoading = false;
    if (onFinish) {
      try {
        onFinish();
      } catch (const std::exception& e) {
        engine::EngineLog::Exception(e);
      }
    }
  }
}

void Panel_LoadingHotupdate::SetBar(float fill) {
  if (engine::Image* bar = ProgressFront.Get()) bar->SetFillAmount(fill);
  // The marker's position is the filled share of the bar: a fill of 0.25 on a width of 800 puts it
  // at 200.
  QuorvObjectExtends::SetAnchorPositionX(ProgressBar.Get(), fill * _oriBarWidth);
}

float Panel_LoadingHotupdate::BarFill() const {
  engine::Image* bar = ProgressFront.Get();
  // Without a bar image the fill reads as zero, so a positive fill still passes the callers' test
  // and moves the marker.
  return bar ? bar->FillAmount() : 0.0f;
}
