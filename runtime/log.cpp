/*
 * Builds log messages and hands them to the engine log behind per-kind flags and one burst
 * limiter. log, warn and err test their flag, then call Accept, and build the text with GetLogStr
 * last, so a switched-off kind uses up none of the burst and a dropped message costs no
 * formatting. The limiter and its clock are function-local statics that live across calls.
 */
#include "runtime/log.h"

#include "platform/engine/debug.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"

namespace {

struct Limiter {
  double logTime = 0;  // real time of the last accepted message
  float logCount = 0;  // messages accepted in the current burst
  static constexpr float maxLogCount = 200;
};

// One limiter serves log, warn and err together, so a flood of one kind also holds back the
// others.
Limiter& State() {
  static Limiter limiter;
  return limiter;
}

double EngineRealTime() { return engine::FrameTime::RealTimeSinceStartupAsDouble(); }

// Returned by reference so that SetRealTimeSource can replace the clock in place.
std::function<double()>& RealTime() {
  static std::function<double()> source = EngineRealTime;
  return source;
}

const std::string intervalStr = " ";

}  // namespace

bool Log::Accept() {
  Limiter& s = State();
  // Tested before the count goes up: at 200 a message still passes and makes it 201, and the next
  // one is stopped.
  if (s.logCount > Limiter::maxLogCount) {
    // Dropped messages do not move logTime, so a steady flood cannot prolong the block. With the
    // last accepted message at 10.0, one at 11.0 changes nothing, and one at 11.2 clears the count
    // so that the following message passes.
    if (RealTime()() - s.logTime > 1.0) s.logCount = 0;
    return false;
  }
  s.logCount += 1;
  s.logTime = RealTime()();
  return true;
}

std::string Log::GetLogStr(const std::vector<LogArg>& msgs) {
  // One builder for every message, so building allocates only the result.
  // Safe to share: an argument's text form is plain data and cannot log.
  static std::string strBuilder;
  // The builder still holds the previous message.
  strBuilder.clear();
  strBuilder += tag;
  for (const LogArg& m : msgs) {
    // A null adds no blank either: 1, null and "a" give the tag followed by "1 a ".
    if (m.IsNull()) continue;
    m.AppendTo(strBuilder);
    strBuilder += intervalStr;
  }
  // Returns a copy, so a later call cannot change a text already handed out.
  return strBuilder;
}

void Log::log(const std::vector<LogArg>& msgs) {
  if (IsCanLog && Accept()) engine::EngineLog::Info(GetLogStr(msgs));
}

void Log::warn(const std::vector<LogArg>& msgs) {
  if (IsCanWarn && Accept()) engine::EngineLog::Warning(GetLogStr(msgs));
}

void Log::err(const std::vector<LogArg>& msgs) {
#ifdef DEBUG
  if (IsCanErr && Accept()) engine::EngineLog::Error(GetLogStr(msgs));
#endif
}

void Log::SetLogLevel(int logLevel) { IsCanLog = logLevel < 4; }

void Log::LogError(const LogArg& message) {
  // A null is spelled out here, whereas GetLogStr leaves it out.
  engine::EngineLog::Error(message.IsNull() ? std::string("Null") : message.Text());
}

void Log::LogException(const std::exception& exception) { engine::EngineLog::Exception(exception); }

void Log::DrawLine(engine::Vector3 start, engine::Vector3 end) {
  engine::Debug::DrawLine(start, end, engine::Color(1, 0, 0, 1));
}
void Log::DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color) {
  engine::Debug::DrawLine(start, end, color);
}
void Log::DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration) {
  engine::Debug::DrawLine(start, end, color, duration);
}
void Log::DrawRay(engine::Vector3 start, engine::Vector3 dir, engine::Color color) {
  engine::Debug::DrawRay(start, dir, color);
}

void Log::Break() { engine::Debug::RequestPause(); }
void Log::DebugBreak() { engine::Debug::BreakIntoDebugger(); }

void Log::SetRealTimeSource(std::function<double()> source) {
  // Calling an empty std::function throws, so the engine clock takes its place before Accept can
  // reach it.
  RealTime() = source ? std::move(source) : std::function<double()>(EngineRealTime);
}

void Log::ResetForTests() {
  IsDebug = false;
  tag = "CSCodeTag:";
  IsCanLog = IsCanWarn = IsCanErr = true;
  State() = Limiter{};
  SetRealTimeSource(nullptr);
}
