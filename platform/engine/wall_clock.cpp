/*
 * Gives the current time as milliseconds since 1970 and splits it into calendar fields, in UTC or
 * local time. UtcNow and LocalNow both go through NowMilliseconds, so an injected source drives
 * them alike. A reset step clears the source and brings the system clock back.
 */
#include "platform/engine/wall_clock.h"

#include <chrono>
#include <ctime>

#include "platform/engine/engine.h"

namespace engine {
namespace {

std::function<int64_t()>& Source() {
  // Allocated once and not freed, so it stays usable while other statics are destroyed.
  static auto* source = new std::function<int64_t()>();
  return *source;
}

const bool kResetRegistered = [] {
  AddResetStep([] { Source() = nullptr; });
  return true;
}();

DateTime FromTm(const std::tm& tm, int ms) {
  // std::tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

// Milliseconds always in 0..999, also before 1970.
std::pair<std::time_t, int> Split(int64_t ms) {
  int64_t seconds = ms / 1000, rest = ms % 1000;
  // Division truncates towards zero, so -1 ms gives 0 s and -1; the correction makes it second -1
  // with 999 ms.
  if (rest < 0) {
    rest += 1000;
    --seconds;
  }
  return {static_cast<std::time_t>(seconds), static_cast<int>(rest)};
}

}  // namespace

int64_t WallClock::NowMilliseconds() {
  if (Source()) return Source()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

DateTime WallClock::UtcFromMilliseconds(int64_t ms) {
  auto [seconds, rest] = Split(ms);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  return FromTm(tm, rest);
}

DateTime WallClock::UtcNow() { return UtcFromMilliseconds(NowMilliseconds()); }

DateTime WallClock::LocalNow() {
  auto [seconds, rest] = Split(NowMilliseconds());
  std::tm tm{};
  if (!localtime_r(&seconds, &tm)) gmtime_r(&seconds, &tm);
  return FromTm(tm, rest);
}

void WallClock::SetSource(std::function<int64_t()> source) { Source() = std::move(source); }

}  // namespace engine
