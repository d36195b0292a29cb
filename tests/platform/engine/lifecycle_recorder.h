#pragma once
// A component that writes every lifecycle callback to a shared journal, so
// tests can assert on the exact order of events.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"

namespace engine::testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public Component {
 public:
  explicit Recorder(std::string label = "r", StepMask steps = StepMask::Detect)
      : Component(steps), label_(std::move(label)) {}

  const std::string& Label() const { return label_; }

 protected:
  void Note(const char* what) { Journal().push_back(label_ + "." + what); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnFixedStep() override { Note("fixed"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  std::string label_;
};

// Records only creation, enabling and teardown; has no steps.
class QuietRecorder : public Recorder {
 public:
  explicit QuietRecorder(std::string label = "q") : Recorder(std::move(label), StepMask::None) {}

 protected:
  void OnFirstFrame() override {}
};

}  // namespace engine::testing
