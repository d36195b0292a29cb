// Screen capture as the scripts use it: the whole screen into a texture and
// into a PNG in the gallery, the scene alone into a render texture, the names
// from an injected clock, the same-second suffix, the media scan of the file,
// the platform branches and the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/android/java_runtime.h"
#include "platform/android/publisher_sdk_preset.h"
#include "platform/android/simulated_java.h"
#include "platform/engine/app.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/png_codec.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "scene/camera_mgr.h"
#include "script_test_support.h"
#include "sdk/screen_capture/screen_capture_mgr.h"

namespace script_test {
namespace {

namespace fs = std::filesystem;
using engine::Color32;

std::tm Moment(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day;
  t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second;
  return t;
}

class ScreenCaptureTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    java_ = std::make_shared<android::SimulatedJava>();
    sdk_ = std::make_unique<android::PublisherSdkPreset>(*java_);
    android::JavaRuntime::Install(java_);
    root_ = fs::temp_directory_path() / ("tavrin-capture-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    gallery_ = (root_ / "DCIM" / "Tavrinhallad").string() + "/";
    ScreenCaptureMgr::SetGalleryFolder(gallery_);
    ScreenCaptureMgr::SetLocalClock([this] {
      ++clockReads_;
      return now_;
    });
    engine::App::SetPlatform(engine::RuntimePlatform::Android);
    engine::Screen::SetSize(8, 6);
    // The scene: red. The UI: a blue square over the lower-left 2 x 2 pixels.
    camera_ = engine::SceneObject::Create("camera")->Add<engine::Camera>();
    camera_->orthographic = true;
    camera_->backgroundColor = engine::Color(1, 0, 0, 1);
    engine::SceneObject* canvas = engine::SceneObject::Create<engine::UIRect>("canvas");
    canvas->Add<engine::Canvas>();
    engine::SceneObject* square = engine::SceneObject::Create<engine::UIRect>("square", canvas);
    auto* rect = engine::UIRect::Of(square);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({2, 2});
    rect->SetAnchoredPosition({0, 0});
    square->Add<engine::Image>()->color = engine::Color(0, 0, 1, 1);
    Mgr("");
    Eval("globalThis.m = CS.Mgrs.ScreenCapture; globalThis.calls = [];");
  }
  void TearDown() override {
    ScriptTest::TearDown();
    android::JavaRuntime::Uninstall();
    fs::remove_all(root_);
  }

  // CaptureWithUI, then Save once the capture is there.
  void CaptureAndSave() {
    Eval("m.CaptureWithUI(() => { calls.push('captured'); m.Save(() => calls.push('saved')); });");
    Frames(3);
  }
  std::string Calls() { return Text("calls.join()"); }
  static std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::optional<engine::RgbaImage> ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    return engine::DecodePng(bytes, &why);
  }
  static Color32 PixelOf(const engine::RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  size_t Scans() { return java_->CallsTo(android::PublisherSdkPreset::kMediaScannerClass, "scanFile").size(); }

  std::shared_ptr<android::SimulatedJava> java_;
  std::unique_ptr<android::PublisherSdkPreset> sdk_;
  fs::path root_;
  std::string gallery_;
  std::tm now_ = Moment(2024, 3, 5, 7, 8, 9);
  int clockReads_ = 0;
  engine::Camera* camera_ = nullptr;
};

TEST_F(ScreenCaptureTest, ACaptureWithTheUiIsSavedOnceAsAPngOfTheScreenInTheGallery) {
  CaptureAndSave();
  EXPECT_EQ(Calls(), "captured,saved");
  EXPECT_EQ(clockReads_, 1);
  ASSERT_EQ(FilesIn(gallery_), std::vector<std::string>{"TavrinShot_202435789.png"});
  // The folder's own slash is kept before the one the path adds.
  const std::string path = gallery_ + "/TavrinShot_202435789.png";
  auto image = ReadPng(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 8);
  EXPECT_EQ(image->height, 6);
  EXPECT_EQ(PixelOf(*image, 0, 0), Color32(0, 0, 255, 255));  // the UI, at the bottom
  EXPECT_EQ(PixelOf(*image, 1, 1), Color32(0, 0, 255, 255));
  EXPECT_EQ(PixelOf(*image, 2, 0), Color32(255, 0, 0, 255));  // the scene
  EXPECT_EQ(PixelOf(*image, 0, 5), Color32(255, 0, 0, 255));
  // The media scanner is given the file, not the folder.
  auto scans = java_->CallsTo(android::PublisherSdkPreset::kMediaScannerClass, "scanFile");
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(scans[0].args[1], android::JavaValue(android::JavaStrings{path}));
  EXPECT_FALSE(ScreenCaptureMgr::instance()->finialCaptureTex);

  // A second save without a new capture writes and calls nothing.
  Eval("m.Save(() => calls.push('again'));");
  Frames(2);
  EXPECT_EQ(Calls(), "captured,saved");
  EXPECT_EQ(FilesIn(gallery_).size(), 1u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no screen capture to save"));
}

TEST_F(ScreenCaptureTest, SavesInTheSameSecondGetASuffixInsteadOfOverwriting) {
  CaptureAndSave();
  CaptureAndSave();
  CaptureAndSave();
  EXPECT_EQ(FilesIn(gallery_), (std::vector<std::string>{"TavrinShot_202435789.png", "TavrinShot_202435789_1.png",
                                                         "TavrinShot_202435789_2.png"}));
  EXPECT_EQ(ScreenCaptureMgr::instance()->_name, "TavrinShot_202435789_2.png");
  now_ = Moment(2024, 3, 5, 7, 8, 10);
  CaptureAndSave();
  EXPECT_EQ(FilesIn(gallery_).size(), 4u);
  EXPECT_EQ(ScreenCaptureMgr::instance()->_name, "TavrinShot_2024357810.png");
}

TEST_F(ScreenCaptureTest, ACaptureStartedBySavesCallbackIsKeptForTheNextSave) {
  // Promise continuations run as soon as the save's callback returns: the
  // next capture begins inside it.
  Eval("globalThis.shots = 0; const next = () => m.CaptureWithUI(() => m.Save(() => { shots++;"
       " if (shots < 3) Promise.resolve().then(next); }));"
       "next();");
  Frames(10);
  EXPECT_EQ(Number("shots"), 3);
  EXPECT_EQ(FilesIn(gallery_).size(), 3u);
}

TEST_F(ScreenCaptureTest, TheStampIsTheSixPartsOfOneMomentUnpadded) {
  struct Case {
    std::tm moment;
    const char* stamp;
  } cases[] = {
      {Moment(2024, 3, 5, 7, 8, 9), "202435789"},
      {Moment(2024, 12, 31, 23, 59, 58), "20241231235958"},
      {Moment(2025, 1, 1, 1, 2, 3), "202511123"},
      {Moment(2025, 1, 11, 12, 3, 0), "20251111230"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenCaptureMgr::TimeStamp(c.moment), c.stamp);
}

TEST_F(ScreenCaptureTest, EachPlatformSavesWhereItCanAndOthersCallNothing) {
  const fs::path data = root_ / "game" / "Data";
  fs::create_directories(data);
  engine::App::SetDataPath(data.string());
  struct Case {
    engine::RuntimePlatform platform;
    const char* calls;
    const char* logged;  // "" for nothing
  } cases[] = {
      {engine::RuntimePlatform::IPhone, "captured", "IOS 保存暂未实现"},
      {engine::RuntimePlatform::LinuxPlayer, "captured", ""},
      {engine::RuntimePlatform::WindowsEditor, "captured,saved", "图片保存地址"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::RuntimePlatformName(c.platform));
    engine::App::SetPlatform(c.platform);
    Eval("calls = [];");
    log().Clear();
    CaptureAndSave();
    EXPECT_EQ(Calls(), c.calls);
    if (*c.logged) {
      EXPECT_TRUE(log().Contains(c.logged));
    }
    EXPECT_FALSE(ScreenCaptureMgr::instance()->finialCaptureTex);  // saved or dropped: once
  }
  EXPECT_FALSE(fs::exists(gallery_));
  EXPECT_EQ(Scans(), 0u);
  const std::string editorFolder = data.string() + "/../ScreenCapture/";
  EXPECT_EQ(FilesIn(editorFolder), std::vector<std::string>{"TavrinShot_202435789.png"});
  EXPECT_TRUE(log().Contains("图片保存地址" + editorFolder));
}

TEST_F(ScreenCaptureTest, FailuresAreLoggedAndCallNothing) {
  // A folder that cannot be made (a file stands where it would go): the capture is dropped.
  fs::create_directories(root_);
  std::ofstream(root_ / "blocker") << "x";
  ScreenCaptureMgr::SetGalleryFolder((root_ / "blocker" / "DCIM").string() + "/");
  CaptureAndSave();
  EXPECT_EQ(Calls(), "captured");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "cannot create the gallery folder"));
  EXPECT_FALSE(ScreenCaptureMgr::instance()->finialCaptureTex);

  // A file that cannot be written: the capture stays for another try.
  ScreenCaptureMgr::SetGalleryFolder("/proc/self/");
  Eval("calls = [];");
  CaptureAndSave();
  EXPECT_EQ(Calls(), "captured");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "cannot write /proc/self//TavrinShot_202435789.png"));
  EXPECT_TRUE(ScreenCaptureMgr::instance()->finialCaptureTex);

  // A failing media scan: the file is there, nothing is called.
  ScreenCaptureMgr::SetGalleryFolder(gallery_);
  Eval("calls = []; m.Save(() => calls.push('saved'));");
  java_->FailNextCall("java.lang.SecurityException", "no storage permission");
  Frames(2);
  EXPECT_EQ(Calls(), "");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the media scan failed"));
  EXPECT_EQ(FilesIn(gallery_).size(), 1u);

  // QuitSave drops the capture and the callbacks: the next save has nothing.
  Eval("calls = []; m.CaptureWithUI(() => calls.push('captured'));");
  Eval("m.QuitSave(); m.Save(() => calls.push('saved'));");
  Frames(3);
  EXPECT_EQ(Calls(), "");
  EXPECT_EQ(Text("String(m.jsOnCaptureUI)"), "null");
}

TEST_F(ScreenCaptureTest, TheSceneCaptureRendersTheSceneCameraAloneIntoTheScriptsTexture) {
  // No scene camera: nothing at all.
  Eval("m.CaptureWithoutUI(() => calls.push('scene'));");
  Frames(2);
  EXPECT_EQ(Calls(), "");

  CameraMgr::instance()->sceneCamera = camera_;
  auto* rt = engine::RenderTexture::Create(4, 3, 24);
  // rtWithoutUI unset: the camera renders to the screen, and the callback still runs.
  Eval("m.CaptureWithoutUI(() => calls.push('to the screen'));");
  Frames(1);
  EXPECT_EQ(Calls(), "to the screen");
  ScreenCaptureMgr::instance()->rtWithoutUI = rt;
  Eval("calls = []; m.CaptureWithoutUI(() => calls.push('scene:' + (m.rtWithoutUI !== null)));");
  Frames(1);
  EXPECT_EQ(Calls(), "scene:true");
  EXPECT_EQ(rt->GetPixel32(0, 0), Color32(255, 0, 0, 255));  // the scene without the blue UI
  EXPECT_EQ(camera_->TargetTexture(), nullptr);
}

}  // namespace
}  // namespace script_test
