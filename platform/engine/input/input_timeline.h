#pragma once
// A timed list of input events, played into the engine as the stand-in for
// the touch screen and the keyboard (tavrin-host --input FILE, hand tests):
//
//   {"events": [
//     {"frame": 30, "pointer": -1, "action": "down", "position": [400, 300]},
//     {"frame": 32, "pointer": -1, "action": "up", "position": [400, 300]},
//     {"seconds": 2.5, "key": "Submit", "action": "down"},
//     {"seconds": 2.6, "key": "Submit", "action": "up"},
//     {"frame": 40, "text": "Ann"}
//   ]}
//
// Each event is due at a frame (1 is the first) or at a number of unscaled
// seconds since start; it is fed at the start of the first frame at or past
// that point, before the input latch, so it counts for that frame. Events due
// in the same frame are fed in the order listed. Pointer events name a
// pointer id (mouse buttons -1, -2, -3; touches 0, 1, ...; default -1), an
// action (down, up, move) and a screen position; key events a key name and
// down or up; text events a non-empty UTF-8 text, typed in that frame
// (Input::InputString). See pointer_input.h for what the UI gets.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/pointer_input.h"

namespace engine {

struct TimedInput {
  std::optional<int64_t> frame;
  std::optional<double> seconds;
  bool isKey = false;
  bool isText = false;
  std::string text;
  PointerInjection pointer;
  std::string key;
  bool keyDown = false;
};

class InputTimeline {
 public:
  // The whole text or nothing: on a fault nullopt, and *error names the place
  // ("events[2].position: expected [x, y]").
  static std::optional<InputTimeline> Parse(std::string_view jsonText, std::string* error = nullptr);

  const std::vector<TimedInput>& Events() const { return events_; }
  size_t Remaining() const;

  // Feeds the events due by the current frame (called at frame start).
  void FeedDue();
  // Makes this timeline the engine's input source from the next frame on.
  static void Play(std::shared_ptr<InputTimeline> timeline);

 private:
  std::vector<TimedInput> events_;
  std::vector<bool> fed_;
};

}  // namespace engine
