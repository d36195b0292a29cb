// The panel's figures in 32-bit floating point, step by step.
#include <gtest/gtest.h>

#include "boot/legacy_update/progress_text.h"

namespace {

using namespace legacy_update;

TEST(PanelFigures, PercentagesRoundUpInSinglePrecision) {
  struct Row {
    float bar;
    const char* percent;
  } rows[] = {
      {0.75f * 0.6f, "45%"},            // 46 in double precision
      {0.6f, "61%"},                    // 0.6f x 100 lies just above 60
      {0.6f + 0.4f * 0.9f, "96%"},      // the entry scene's load at 0.9
      {0.0f, "0%"},
      {1.0f, "100%"},
  };
  for (const Row& row : rows) EXPECT_EQ(PercentText(row.bar), row.percent) << row.bar;
}

TEST(PanelFigures, FormatsRoundHalvesAwayFromZero) {
  EXPECT_EQ(FormatFixed(0.25f, 1), "0.3");
  EXPECT_EQ(FormatFixed(58.5f, 0), "59");
  EXPECT_EQ(FormatFixed(4.5f, 1), "4.5");
  EXPECT_EQ(FormatFixed(10.0f, 1), "10.0");
}

TEST(PanelFigures, TimeLeftTexts) {
  EXPECT_EQ(TimeLeftText(90.0f), "1.5分");
  EXPECT_EQ(TimeLeftText(59.4f), "59秒");
  EXPECT_EQ(TimeLeftText(60.0f), "1.0分");
}

TEST(PanelFigures, DownloadFiguresUseTheBarValue) {
  // 10 MiB to fetch, transfer at 0.75: the bar is 0.45.
  const float bar = 0.75f * 0.6f;
  auto f = ComputeDownloadFigures(bar, 10LL * 1048576 + 1048575, 3.0f);  // whole MiB only
  EXPECT_EQ(f.total, 10.0f);
  EXPECT_EQ(FormatFixed(f.done, 1), "4.5");
  EXPECT_EQ(DownloadInfoText(f, 90.0f), "[4.5Mb/10.0Mb]，1.5Mb/秒，剩余:1.5分");
}

}  // namespace
