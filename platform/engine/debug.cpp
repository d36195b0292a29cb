/*
 * Keeps debug lines and the counts of pause and break requests in one shared state behind one
 * mutex. Drawing calls append to a bounded queue, and readers get copies taken under the lock. A
 * break request is counted first and raises a signal only when the process status text names a
 * tracer. A reset step registered during static initialisation empties it all.
 */
#include "platform/engine/debug.h"

#include <charconv>
#include <csignal>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/engine/engine.h"

namespace engine {
namespace {

struct DebugState {
  std::mutex mutex;
  std::deque<DebugLine> lines;
  int pauses = 0;
  int breaks = 0;
};

DebugState& State() {
  static DebugState state;
  return state;
}

void Record(DebugLine line) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Makes room before adding, so the queue stays within the limit: the 4097th line pushes out the
  // first.
  if (s.lines.size() == Debug::kMaxRecordedLines) s.lines.pop_front();
  s.lines.push_back(line);
}

const bool kRegistered = [] {
  AddResetStep([] { Debug::ResetForTests(); });
  return true;
}();

}  // namespace

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
  Record({start, end, color, duration, false});
}

void Debug::DrawRay(Vector3 start, Vector3 direction, Color color, float duration) {
  Record({start, start + direction, color, duration, true});
}

void Debug::RequestPause() {
  std::lock_guard lock(State().mutex);
  ++State().pauses;
}

// The inner block releases the mutex before the signal, so the process does not stop in the
// debugger while holding it.
void Debug::BreakIntoDebugger() {
  {
    std::lock_guard lock(State().mutex);
    ++State().breaks;
  }
  if (DebuggerAttached()) std::raise(SIGTRAP);
}

std::vector<DebugLine> Debug::Lines() {
  std::lock_guard lock(State().mutex);
  return {State().lines.begin(), State().lines.end()};
}

int Debug::PauseRequests() {
  std::lock_guard lock(State().mutex);
  return State().pauses;
}

int Debug::BreakRequests() {
  std::lock_guard lock(State().mutex);
  return State().breaks;
}

bool Debug::DebuggerAttached() {
  std::ifstream in("/proc/self/status");
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  return TracerPidFromStatus(text.str()) != 0;
}

int64_t Debug::TracerPidFromStatus(std::string_view statusText) {
  constexpr std::string_view kKey = "TracerPid:";
  size_t at = 0;
  while (at < statusText.size()) {
    size_t eol = statusText.find('\n', at);
    if (eol == std::string_view::npos) eol = statusText.size();
    std::string_view line = statusText.substr(at, eol - at);
    // Advances before the key test, because the continue below would otherwise read the same line
    // for ever.
    at = eol + 1;
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // from_chars skips no leading blanks, hence the trimming above. A value of 1234 gives 1234; 0
    // or text that is no number gives 0.
    int64_t pid = 0;
    auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), pid);
    return ec == std::errc() && pid > 0 ? pid : 0;
  }
  return 0;
}

void Debug::ResetForTests() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
  s.pauses = 0;
  s.breaks = 0;
}

}  // namespace engine
