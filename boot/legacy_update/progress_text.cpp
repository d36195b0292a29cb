/*
 * Computes the download figures from the bar value, total size and elapsed time, and turns them
 * and the percentage into display text, with FormatFixed doing the rounding for the figures.
 */
#include "boot/legacy_update/progress_text.h"

#include <cmath>
#include <cstdio>

namespace legacy_update {

std::string FormatFixed(float value, int decimals) {
  // 2.25 with one decimal goes through 22.5 and 23 to "2.3".
  double scale = std::pow(10.0, decimals);
  // std::round takes halves away from zero, where printf would go to even.
  double rounded = std::round(static_cast<double>(value) * scale) / scale;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  return buffer;
}

std::string PercentText(float value) {
  // 0.125 gives 12.5 and so "13%".
  const float hundred = value * 100.0f;
  return std::to_string(static_cast<long long>(std::ceil(hundred))) + "%";
}

std::string TimeLeftText(float seconds) {
  // The limit is tested before rounding: 90 gives "1.5分", while 59.6 still gives "60秒".
  if (seconds >= 60.0f) return FormatFixed(seconds / 60.0f, 1) + "分";
  return FormatFixed(seconds, 0) + "秒";
}

DownloadFigures ComputeDownloadFigures(float bar, int64_t totalBytes, float downSeconds) {
  DownloadFigures f;
  // Integer division drops the part MiB: 1572864 bytes count as 1.
  f.total = static_cast<float>(totalBytes / 1048576);
  // With bar 0.5, 10 MiB and 4 s: done 5, speed 1.25, left 4.
  f.done = bar * f.total;
  f.speed = bar / downSeconds * f.total;
  f.left = (f.total - f.done) / f.speed;
  return f;
}

std::string DownloadInfoText(const DownloadFigures& figures, float predictedSeconds) {
  std::string text = "[" + FormatFixed(figures.done, 1) + "Mb/" + FormatFixed(figures.total, 1) + "Mb" + "]，" +
                     FormatFixed(figures.speed, 1) + "Mb/秒，剩余:" + TimeLeftText(predictedSeconds);
  std::string out;
  for (char c : text) {
    if (c == ' ') {
      out += "\u3000";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace legacy_update
