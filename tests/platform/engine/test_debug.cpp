/*
 * Checks the debug facade's static records: drawn lines and rays, counted pause and break
 * requests, and the reading of a tracer's process id from status text.
 */
#include <gtest/gtest.h>

#include "platform/engine/debug.h"

namespace engine {
namespace {

class DebugTest : public ::testing::Test {
 protected:
  // The records are static and outlive a test, so they are cleared on both sides to keep tests
  // independent of their order.
  void SetUp() override { Debug::ResetForTests(); }
  void TearDown() override { Debug::ResetForTests(); }
};

TEST_F(DebugTest, LinesAndRaysAreRecordedWithColourAndDuration) {
  Debug::DrawLine({1, 2, 3}, {4, 5, 6});
  Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::Red(), 2.5f);
  Debug::DrawRay({1, 1, 1}, {0, 2, 0}, Color::Green());
  auto lines = Debug::Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].end, (Vector3{4, 5, 6}));
  EXPECT_EQ(lines[0].color, Color::White());
  EXPECT_EQ(lines[0].duration, 0.0f);
  EXPECT_EQ(lines[1].color, Color::Red());
  EXPECT_EQ(lines[1].duration, 2.5f);
  EXPECT_FALSE(lines[1].ray);
  EXPECT_TRUE(lines[2].ray);
  EXPECT_EQ(lines[2].start, (Vector3{1, 1, 1}));
  // A ray is stored as a line whose end is start plus direction: (1, 1, 1) + (0, 2, 0) = (1, 3,
  // 1).
  EXPECT_EQ(lines[2].end, (Vector3{1, 3, 1}));
}

TEST_F(DebugTest, OnlyTheNewestLinesAreKept) {
  for (size_t i = 0; i < Debug::kMaxRecordedLines + 10; ++i) {
    Debug::DrawLine({static_cast<float>(i), 0, 0}, {0, 0, 0});
  }
  auto lines = Debug::Lines();
  ASSERT_EQ(lines.size(), Debug::kMaxRecordedLines);
  // Ten lines over the limit push out the starts 0 to 9, so the oldest one left has x = 10.
  EXPECT_EQ(lines.front().start.x, 10.0f);
}

TEST_F(DebugTest, PauseAndBreakAreCountedAndBreakIsHarmlessWithoutADebugger) {
  if (Debug::DebuggerAttached()) GTEST_SKIP() << "running under a debugger";
  Debug::RequestPause();
  Debug::BreakIntoDebugger();  // would end the process if it trapped
  Debug::BreakIntoDebugger();
  EXPECT_EQ(Debug::PauseRequests(), 1);
  EXPECT_EQ(Debug::BreakRequests(), 2);
}

TEST_F(DebugTest, TracerPidIsReadFromStatusText) {
  struct Case {
    const char* text;
    int64_t want;
  };
  // Tabs or spaces may precede the number, and the line may end without a newline. A missing
  // entry, text that isn't a number and empty input all give 0, the same as no tracer.
  const Case cases[] = {
      {"Name:\tx\nTracerPid:\t0\nUid:\t0\n", 0},
      {"Name:\tx\nTracerPid:\t4321\nUid:\t0\n", 4321},
      {"TracerPid:  77", 77},
      {"Name:\tx\n", 0},
      {"TracerPid:\tjunk\n", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Debug::TracerPidFromStatus(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace engine
