#pragma once
// The asset-check panel's numbers and texts. All arithmetic is 32-bit
// floating point, step by step; percentages round up; formatted figures
// round halves away from zero.
#include <cstdint>
#include <string>

namespace legacy_update {

// value with `decimals` digits after the point ("0", "0.0").
std::string FormatFixed(float value, int decimals);
// ceil(value * 100) followed by "%".
std::string PercentText(float value);
// The time left: minutes with one decimal and "分" from 60 s on, else whole seconds and "秒".
std::string TimeLeftText(float seconds);

// One frame of the download figures.
struct DownloadFigures {
  float total = 0;  // whole MiB
  float done = 0;
  float speed = 0;  // MiB per second
  float left = 0;   // seconds
};
DownloadFigures ComputeDownloadFigures(float bar, int64_t totalBytes, float downSeconds);
// "[done Mb/total Mb]，speed Mb/秒，剩余:time", blanks as U+3000.
std::string DownloadInfoText(const DownloadFigures& figures, float predictedSeconds);

}  // namespace legacy_update
