/*
 * Turns a key press into a PNG on disk. OnFrame starts a routine that waits for the end of the
 * frame and then calls Take, which makes the folder, builds a time-stamped path and hands it to
 * the writer held by ScreenCapture. Failures are logged and come back as an empty path, which the
 * routine ignores.
 */
#include "ui/widgets/screen_shot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/texture.h"

namespace Utils {

namespace {
// The screen as the painter left it (black where nothing was painted), at
// the screen's own size.
bool WriteScreenPng(const std::string& path) {
  // At least one pixel each way, so a screen reporting 0 still gives a valid texture size.
  const int w = std::max(1, engine::Screen::Width()), h = std::max(1, engine::Screen::Height());
  engine::Texture2D* frame = engine::Texture2D::Create(w, h, "ScreenShot");
  frame->ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
  frame->Apply();
  const std::vector<uint8_t> png = frame->EncodeToPNG();
  // The PNG bytes are held in their own vector, so the texture can go before the file is written.
  engine::DestroyImmediate(frame);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A stream that failed to open stays failed through write, so this one test covers both.
  if (out) return true;
  engine::EngineLog::Error("ScreenShot: cannot write " + path);
  return false;
}
}  // namespace

// Returned by reference, so assigning to it replaces the writer for later Take calls.
ScreenShot::Capture& ScreenShot::ScreenCapture() {
  static Capture capture = WriteScreenPng;
  return capture;
}

std::string ScreenShot::Folder() { return engine::App::DataPath() + "/../ScreenShot"; }

std::string ScreenShot::FileName(const std::string& folder, const engine::DateTime& t) {
  char name[64];
  // 5 March 2024, 07:08:09 and 12 ms gives "202403050708090012.png"; zero padding makes names sort
  // by time.
  std::snprintf(name, sizeof name, "%d%02d%02d%02d%02d%02d%04d.png", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  return folder + "/" + name;
}

std::string ScreenShot::Take() {
  const std::string folder = Folder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // An existing folder sets no error, so ec is tested and not the return value.
  if (ec) {
    engine::EngineLog::Error("ScreenShot: cannot make " + folder + ": " + ec.message());
    return {};
  }
  const std::string path = FileName(folder, engine::WallClock::LocalNow());
  return ScreenCapture()(path) ? path : std::string();
}

// The picture is taken once the frame is painted.
engine::Routine ScreenShot::TakeWhenPainted() {
  co_await engine::EndOfFrame{};
  Take();
}

void ScreenShot::OnFrame() {
  if (engine::Input::GetKeyDown("F12")) StartRoutine(TakeWhenPainted());
}

}  // namespace Utils
