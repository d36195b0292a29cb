#pragma once
// The wall clock: the date and time of day, with milliseconds. Tests and
// hand runs inject a source; the default reads the system clock.
#include <cstdint>
#include <functional>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class WallClock {
 public:
  // Milliseconds since 1970-01-01 00:00:00 UTC.
  static int64_t NowMilliseconds();
  static DateTime UtcNow();
  // In the local time zone of the host (UTC when it has none).
  static DateTime LocalNow();
  static DateTime UtcFromMilliseconds(int64_t ms);
  // Replaces the source of NowMilliseconds (empty: the system clock again).
  static void SetSource(std::function<int64_t()> source);
};

}  // namespace engine
