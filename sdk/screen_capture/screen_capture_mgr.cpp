/*
 * Takes screenshots and saves them in coroutines that the public methods start and that finish
 * after a frame wait. They meet in finialCaptureTex: CaptureScreen creates and fills it,
 * SaveCapture encodes it to PNG and writes it out, and ForgetCapture destroys it. As QuitSave or
 * another capture can run during a wait, each coroutine fetches its objects again after resuming
 * and stops if they are gone. A save therefore needs a finished CaptureWithUI before it. The
 * folder and clock settings live outside the manager, so the static setters need no instance.
 */
#include "sdk/screen_capture/screen_capture_mgr.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/android/java_exception.h"
#include "platform/android/java_runtime.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/render/screen.h"
#include "scene/camera_mgr.h"

namespace {

using engine::EngineLog;

struct CaptureSettings {
  // The default ends in "/" and SaveCapture adds another, giving
  // "/sdcard/DCIM/Tavrinhallad//TavrinShot_...png". POSIX paths treat the doubled slash as one.
  std::string galleryFolder = ScreenCaptureMgr::kDefaultGalleryFolder;
  ScreenCaptureMgr::LocalClock clock;
};

// Created on first use and not freed, so neither static initialization order nor shutdown order
// can leave a caller with a dead object.
CaptureSettings& Settings() {
  static auto* s = new CaptureSettings();
  return *s;
}

// The bool exists only so that its initializer runs at start-up. A reset assigns fresh settings,
// which restores the default folder and removes an injected clock.
const bool kResetRegistered = [] {
  engine::AddResetStep([] { Settings() = {}; });
  return true;
}();

std::tm LocalNow() {
  // An injected clock replaces the system time entirely, so a fixed std::tm gives a predictable
  // file name.
  if (Settings().clock) return Settings().clock();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

constexpr const char* kMediaScanner = "android.media.MediaScannerConnection";
// The "$" is Java's binary name for a nested class. This name and the next serve to give a type to
// null arguments in ScanMedia.
constexpr const char* kScannerClient = "android.media.MediaScannerConnection$MediaScannerConnectionClient";
constexpr const char* kScanListener = "android.media.MediaScannerConnection$OnScanCompletedListener";

bool Exists(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw; a lookup that fails returns false, just as a missing
  // file does.
  return std::filesystem::exists(path, ec);
}

// The name itself, or with "_1", "_2", ... before ".png" when a file of that
// name is already in the folder (two saves in one second).
std::string FreeName(const std::string& folderPrefix, const std::string& name) {
  if (!Exists(folderPrefix + name)) return name;
  // Relies on the name ending in a four-character extension, which Save guarantees. If
  // "TavrinShot_202435789.png" is taken, the loop tries "TavrinShot_202435789_1.png", then "_2",
  // until one is free.
  const std::string stem = name.substr(0, name.size() - 4);  // without ".png"
  for (int n = 1;; ++n) {
    std::string candidate = stem + "_" + std::to_string(n) + ".png";
    if (!Exists(folderPrefix + candidate)) return candidate;
  }
}

// Makes the folder when missing; false when it still does not exist.
bool EnsureFolder(const std::string& folder) {
  std::error_code ec;
  // The return value is ignored because it is also false when the folder already exists. The
  // is_directory test decides instead, and it also refuses an ordinary file of that name.
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec);
}

}  // namespace

std::string ScreenCaptureMgr::GalleryFolder() { return Settings().galleryFolder; }
void ScreenCaptureMgr::SetGalleryFolder(std::string folder) { Settings().galleryFolder = std::move(folder); }
void ScreenCaptureMgr::SetLocalClock(LocalClock clock) { Settings().clock = std::move(clock); }

std::string ScreenCaptureMgr::TimeStamp(const std::tm& t) {
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become 2024 and 3. Without padding,
  // different dates can share a stamp: 11 January and 1 November 2024 both begin "2024111".
  // FreeName keeps such files apart.
  return std::to_string(t.tm_year + 1900) + std::to_string(t.tm_mon + 1) + std::to_string(t.tm_mday) +
         std::to_string(t.tm_hour) + std::to_string(t.tm_min) + std::to_string(t.tm_sec);
}

void ScreenCaptureMgr::OnInit() {
  // Captures read what was painted: the painter runs from the first capture on.
  engine::Painter::EnsureInstalled();
}

void ScreenCaptureMgr::OnDestroy() { ForgetCapture(); }

void ScreenCaptureMgr::CaptureWithoutUI(Callback oncaptured) {
  // Kept in a member rather than in the routine, so QuitSave can still cancel it during the wait.
  // A second request before the frame ends replaces it.
  jsOnCaptureScene = std::move(oncaptured);
  StartRoutine(CaptureScene());
}

void ScreenCaptureMgr::CaptureWithUI(Callback oncaptured) {
  jsOnCaptureUI = std::move(oncaptured);
  StartRoutine(CaptureScreen());
}

void ScreenCaptureMgr::Save(Callback oncaptured) {
  // One reading of the clock: six would tear at a second, minute or day boundary.
  _name = std::string(kNamePrefix) + TimeStamp(LocalNow()) + ".png";
  // This callback travels with the routine, so QuitSave does not clear it. It still stays uncalled
  // if QuitSave runs first, because SaveCapture then finds no texture.
  StartRoutine(SaveCapture(_name, std::move(oncaptured)));
}

void ScreenCaptureMgr::QuitSave() {
  ForgetCapture();
  jsOnCaptureScene = nullptr;
  jsOnCaptureUI = nullptr;
}

void ScreenCaptureMgr::ForgetCapture() {
  if (engine::Texture2D* texture = finialCaptureTex.Get()) engine::Destroy(texture);
  finialCaptureTex = nullptr;
}

engine::Routine ScreenCaptureMgr::CaptureScene() {
  co_await engine::EndOfFrame{};
  engine::Camera* camera = CameraMgr::instance()->sceneCamera.Get();
  if (!camera) co_return;
  camera->SetTargetTexture(rtWithoutUI.Get());
  camera->Render();
  // Without this the camera would keep drawing into the scripts' texture on later frames.
  camera->SetTargetTexture(nullptr);
  if (jsOnCaptureScene) {
    // Called through a copy, because the callback may start another capture or call QuitSave,
    // either of which overwrites the member while it is still executing.
    Callback call = jsOnCaptureScene;
    call();
  }
}

engine::Routine ScreenCaptureMgr::CaptureScreen() {
  // A second capture before this one ends replaces the first's texture.
  ForgetCapture();
  finialCaptureTex = engine::Texture2D::Create(engine::Screen::Width(), engine::Screen::Height(), "ScreenCapture");
  co_await engine::EndOfFrame{};
  // Fetched after the wait, since QuitSave may have dropped the texture created above.
  engine::Texture2D* texture = finialCaptureTex.Get();
  if (!texture) co_return;
  texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(engine::Screen::Width()),
                                   static_cast<float>(engine::Screen::Height())),
                      0, 0);
  texture->Apply();
  if (jsOnCaptureUI) {
    Callback call = jsOnCaptureUI;
    call();
  }
}

// Both parameters are taken by value: the coroutine outlives the call that started it, so
// references to the caller's objects would dangle.
engine::Routine ScreenCaptureMgr::SaveCapture(std::string name, Callback oncaptured) {
  co_await engine::NextFrame{};
  engine::Texture2D* texture = finialCaptureTex.Get();
  if (!texture) {
    EngineLog::Error("ScreenCaptureMgr.Save: there is no screen capture to save (CaptureWithUI first)");
    co_return;
  }
  const std::vector<uint8_t> png = texture->EncodeToPNG();
  switch (engine::App::Platform()) {
    case engine::RuntimePlatform::Android: {
      const std::string folder = GalleryFolder();
      if (!EnsureFolder(folder)) {
        EngineLog::Error("ScreenCaptureMgr.Save: cannot create the gallery folder " + folder);
        ForgetCapture();
        co_return;
      }
      // Updates the member as well, so _name reports the file actually written, including any "_1"
      // suffix.
      _name = name = FreeName(folder + "/", name);
      const std::string path = folder + "/" + name;
      // The scan runs only after a successful write. Either failure leaves the capture in place,
      // so Save can be called again.
      if (!WriteFile(path, png) || !ScanMedia(path)) co_return;
      break;
    }
    case engine::RuntimePlatform::IPhone:
      EngineLog::Error("IOS 保存暂未实现");
      ForgetCapture();
      co_return;
    case engine::RuntimePlatform::WindowsEditor: {
      const std::string folder = engine::App::DataPath() + "/../ScreenCapture/";
      if (!EnsureFolder(folder)) {
        EngineLog::Error("ScreenCaptureMgr.Save: cannot create the folder " + folder);
        ForgetCapture();
        co_return;
      }
      _name = name = FreeName(folder, name);
      if (!WriteFile(folder + name, png)) co_return;
      EngineLog::Info("图片保存地址" + folder);
      break;
    }
    default:
      ForgetCapture();
      co_return;
  }
  // The saved capture goes before the callback: a capture the callback starts
  // (its scripts may run on at once) is a new one and stays.
  if (finialCaptureTex.Get() == texture) ForgetCapture();
  if (oncaptured) oncaptured();
}

bool ScreenCaptureMgr::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Tested after close, because buffered bytes may only fail to reach the disk then. A failed open
  // also ends up here, as the stream stays in its failed state.
  if (!out) {
    EngineLog::Error("ScreenCaptureMgr.Save: cannot write " + path);
    return false;
  }
  return true;
}

bool ScreenCaptureMgr::ScanMedia(const std::string& path) {
  try {
    auto vm = android::JavaRuntime::Require();
    const android::JavaValue activity = android::PlayerActivity::Current(*vm);
    const auto* object = std::get_if<android::JavaObjectRef>(&activity);
    // Thrown to reach the catch below, so a missing activity is logged and returned as false like
    // a Java failure.
    if (!object) throw std::runtime_error("no activity is running");
    const android::JavaClassRef scanner = vm->FindClass(kMediaScanner);
    const android::JavaValue context = object->As("android.content.Context");
    vm->NewObject(scanner, std::vector<android::JavaValue>{context, android::JavaNull{kScannerClient}});
    // The file's own path, so the scanner indexes the new picture.
    const std::vector<android::JavaValue> args{context, android::JavaStrings{path},
                                               android::JavaNull{"[Ljava.lang.String;"},
                                               android::JavaNull{kScanListener}};
    // The null MIME type array lets Android judge the type from the file extension, and the null
    // listener means no notice of completion. True therefore means that the scan was requested,
    // not that it has finished.
    vm->CallStatic(scanner, "scanFile", args, android::JavaType::Void());
    return true;
  } catch (const std::exception& e) {
    EngineLog::Error(std::string("ScreenCaptureMgr.Save: the media scan failed: ") + e.what());
    return false;
  }
}
