#pragma once
// Debug drawing and break requests. The engine here is headless, so lines are
// not drawn: every call is recorded, and tests (or a debug overlay) read the
// records back.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct DebugLine {
  Vector3 start;
  Vector3 end;
  Color color;
  float duration = 0;  // seconds the line stays visible; 0 is one frame
  bool ray = false;    // drawn with DrawRay (end = start + direction)
};

class Debug {
 public:
  // Only the newest lines are kept, so a long run cannot grow without bound.
  static constexpr size_t kMaxRecordedLines = 4096;

  static void DrawLine(Vector3 start, Vector3 end, Color color = Color::White(), float duration = 0);
  static void DrawRay(Vector3 start, Vector3 direction, Color color = Color::White(),
                      float duration = 0);
  // Asks the editor to pause play; a player only counts the request.
  static void RequestPause();
  // Stops in an attached native debugger. Without one this only counts the
  // request: a break with nobody to catch it would kill the process.
  static void BreakIntoDebugger();

  static std::vector<DebugLine> Lines();
  static int PauseRequests();
  static int BreakRequests();

  // True when a tracer is attached to this process.
  static bool DebuggerAttached();
  // The tracer's pid from the text of /proc/self/status; 0 when none or unreadable.
  static int64_t TracerPidFromStatus(std::string_view statusText);

  static void ResetForTests();
};

}  // namespace engine
