#pragma once
// Input as data that tests (or the executable) set: the pointer position in
// screen pixels, mouse buttons 0..2, keys by name and typed text.
//
// Frame edges: at the start of each frame the state set so far is taken as
// that frame's state; GetMouseButtonDown / Up and GetKeyDown / Up are true
// during the frame whose state differs from the previous frame's. So a press
// set between two frames reads as "down" for exactly the next frame.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace engine {

class Input {
 public:
  static constexpr int kMouseButtons = 3;

  static Vector2 MousePosition();
  static void SetMousePosition(Vector2 screen);

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static void SetMouseButton(int button, bool pressed);  // out of range: ignored

  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static void SetKey(std::string_view name, bool pressed);

  // Text typed (UTF-8): what was added before a frame starts is that frame's
  // input string, then it is empty again. Editing keys (Backspace, Delete,
  // LeftArrow, RightArrow, Home, End, Return, Escape) come as keys.
  static const std::string& InputString();
  static void AddInputText(std::string_view utf8);

  // Touches drive the mouse too (touch 0 is mouse button 0 at the touch's
  // position). On by default.
  static bool SimulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool on);

  // A source of injected input (a recorded list of events, a test) called at
  // the start of every frame just before the latch, so what it sets counts
  // for that very frame. One source; an empty function removes it.
  static void SetSource(std::function<void()> source);

  // Installs the per-frame latch (done by the setters; exposed so that
  // services reading the edges can make sure it runs before their own hook).
  static void EnsureInstalled();
};

}  // namespace engine
