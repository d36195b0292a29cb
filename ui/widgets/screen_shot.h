#pragma once
// Saves a picture of the screen when the F12 key goes down: into the folder
// data path + "/../ScreenShot" (made when missing; the name is fixed, not
// taken from any input), named by the local time as year, month, day, hour,
// minute and second (two digits each) and the millisecond (four digits),
// ".png": the screen as painted at the end of that frame, at its own size.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/wall_clock.h"

namespace Utils {

class ScreenShot : public engine::Component {
 public:
  // Writes the screen as a PNG file at the path; false (logged) on a failure.
  using Capture = std::function<bool(const std::string& path)>;
  static Capture& ScreenCapture();

  ScreenShot() : engine::Component(engine::StepMask::Frame) {}

  static std::string Folder();
  // "{folder}/{year}{MM}{dd}{HH}{mm}{ss}{ffff}.png"
  static std::string FileName(const std::string& folder, const engine::DateTime& t);
  // The picture now; the path written, "" on a failure.
  std::string Take();

 protected:
  void OnFrame() override;

 private:
  engine::Routine TakeWhenPainted();
};

}  // namespace Utils
