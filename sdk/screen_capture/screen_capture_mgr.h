#pragma once
// Screenshots for the scripts: the game scene alone into a render texture the
// scripts supply, the whole screen (with the UI) into a texture the manager
// keeps, and the saving of that capture as a PNG file in the device's photo
// gallery. Each piece of work is a frame-stepped routine on the manager.
//
//   CaptureWithoutUI  after this frame is painted, the registered scene
//                     camera renders once into rtWithoutUI (the screen when
//                     unset) and back to the screen; then jsOnCaptureScene.
//                     No scene camera: nothing happens.
//   CaptureWithUI     a texture of the screen's size now; at the end of the
//                     frame the painted screen is read into it; then jsOnCaptureUI.
//   Save              the name "TavrinShot_" + stamp + ".png" (stamp: the local
//                     year, month, day, hour, minute and second, unpadded, from
//                     one reading of the clock); one frame later the last
//                     capture is written:
//                       Android  into the gallery folder (a setting, created
//                                when missing) as folder + "/" + name, and the
//                                media scanner is given the file's path;
//                       iPhone   "IOS 保存暂未实现" is logged;
//                       Windows editor  data path + "/../ScreenCapture/" + name,
//                                and "图片保存地址" + the folder is logged;
//                     then the capture is dropped and the callback runs
//                     (Android and editor): a capture is saved once, and one
//                     the callback starts is not dropped. A file of that name already there (a save in
//                     the same second) gets "_1", "_2", ... before ".png".
//   QuitSave          drops the capture and both callbacks.
//
// Failures are logged and call nothing: no capture, a folder that cannot be
// made (the capture is dropped), a failed write or scan (the capture stays).
// A dropped capture's texture is destroyed: nothing else holds it.
#include <ctime>
#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/routine.h"
#include "runtime/singletons/mono_singleton.h"

class ScreenCaptureMgr : public Utils::MonoSingleton<ScreenCaptureMgr> {
 public:
  static constexpr const char* TypeFullName() { return "ScreenCaptureMgr"; }
  static constexpr const char* kDefaultGalleryFolder = "/sdcard/DCIM/Tavrinhallad/";
  static constexpr const char* kNamePrefix = "TavrinShot_";

  ScreenCaptureMgr() : MonoSingleton(engine::StepMask::None) {}

  using Callback = std::function<void()>;
  Callback jsOnCaptureScene;
  Callback jsOnCaptureUI;
  engine::Ref<engine::RenderTexture> rtWithoutUI;
  engine::Ref<engine::Texture2D> finialCaptureTex;
  std::string _name;

  void CaptureWithoutUI(Callback oncaptured);
  void CaptureWithUI(Callback oncaptured);
  void Save(Callback oncaptured);
  void QuitSave();

  // The Android gallery folder; the host's command line and tests redirect it.
  static std::string GalleryFolder();
  static void SetGalleryFolder(std::string folder);
  // The local calendar time the names are stamped with (tests inject one).
  using LocalClock = std::function<std::tm()>;
  static void SetLocalClock(LocalClock clock);
  // "2024" "3" "5" "7" "8" "9" for 5 March 2024, 07:08:09.
  static std::string TimeStamp(const std::tm& local);

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  engine::Routine CaptureScene();
  engine::Routine CaptureScreen();
  engine::Routine SaveCapture(std::string name, Callback oncaptured);
  // Drops the kept capture (and destroys its texture).
  void ForgetCapture();
  // False, logged, when the file cannot be written.
  static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
  // False, logged, when the scanner cannot be reached.
  static bool ScanMedia(const std::string& path);
};
