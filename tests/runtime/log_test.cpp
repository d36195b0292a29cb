/*
 * These tests pin how Log turns its arguments into text and which messages reach the engine log. A
 * message passes a per-kind flag and then a burst limiter shared by plain messages and warnings,
 * while the direct entries skip both. Log keeps its tag, flags, limiter count and clock in static
 * state, so each fixture resets it before and after a test. LogTest drives the limiter from a
 * clock it sets by hand, and LogOnEngineClockTest lets it run on the engine's real time.
 */
#include "runtime/log.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/engine/debug.h"
#include "platform/engine/engine_log.h"

namespace {

using engine::LogLevel;

// The captured log shows what was written, and changing now_ moves the limiter's time without
// waiting.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::ResetForTests();
    // The clock is installed after the reset because a reset puts the engine's real time back in
    // place.
    Log::SetRealTimeSource([this] { return now_; });
    engine::Debug::ResetForTests();
  }
  void TearDown() override {
    // The installed clock captures this fixture, so it has to be dropped before the fixture is
    // destroyed.
    Log::ResetForTests();
    engine::Debug::ResetForTests();
  }
  size_t Written(LogLevel level) { return log_->Texts(level).size(); }

  double now_ = 10.0;
  engine::ScopedCapture log_;
};

TEST_F(LogTest, MessageTextJoinsNonNullArgumentsWithATrailingBlank) {
  struct Case {
    std::vector<LogArg> args;
    const char* text;
  };
  const Case cases[] = {
      {{}, "CSCodeTag:"},
      {{"a", nullptr, 3}, "CSCodeTag:a 3 "},
      {{""}, "CSCodeTag: "},
      {{nullptr}, "CSCodeTag:"},
      {{true, false}, "CSCodeTag:True False "},
      {{0.1f, 0.1, 2.0, 1e21, -0.0}, "CSCodeTag:0.1 0.1 2 1E+21 -0 "},
      {{std::numeric_limits<int64_t>::min()}, "CSCodeTag:-9223372036854775808 "},
      {{std::string("存档"), 'x'}, "CSCodeTag:存档 x "},
  };
  for (const auto& c : cases) EXPECT_EQ(Log::GetLogStr(c.args), c.text);
  Log::log("a", nullptr, 3);
  EXPECT_EQ(log_->Texts(LogLevel::Plain), std::vector<std::string>{"CSCodeTag:a 3 "});
  Log::log();
  EXPECT_EQ(log_->Texts(LogLevel::Plain).back(), "CSCodeTag:");
}

TEST_F(LogTest, TagChangesLaterMessages) {
  Log::tag = "[js]";
  // The tag is read when a message is built, so a new one applies from the next message on.
  Log::warn("x");
  EXPECT_EQ(log_->Texts(LogLevel::Warning), std::vector<std::string>{"[js]x "});
}

TEST_F(LogTest, SetLogLevelTouchesOnlyPlainMessages) {
  const struct {
    int level;
    bool can_log;
  } cases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {99, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Starting from the opposite value proves that SetLogLevel assigns the flag in both
    // directions: levels 1 to 3 switch plain messages on, 4 and above switch them off.
    Log::IsCanLog = !c.can_log;
    Log::IsCanWarn = false;
    Log::IsCanErr = false;
    Log::SetLogLevel(c.level);
    EXPECT_EQ(Log::IsCanLog, c.can_log);
    EXPECT_FALSE(Log::IsCanWarn);
    EXPECT_FALSE(Log::IsCanErr);
  }
}

TEST_F(LogTest, DisabledMessagesDoNotCountTowardTheBurst) {
  Log::IsCanLog = false;
  // These 500 are stopped by the flag before they reach the limiter. Had they counted, the warning
  // below would be dropped.
  for (int i = 0; i < 500; ++i) Log::log(i);
  EXPECT_EQ(Written(LogLevel::Plain), 0u);
  Log::warn("still");
  EXPECT_EQ(Written(LogLevel::Warning), 1u);
  Log::IsCanLog = true;
  for (int i = 0; i < 200; ++i) Log::log(i);
  EXPECT_EQ(Written(LogLevel::Plain), 200u);  // 1 warning + 200 accepted: the burst is still open
}

// The limiter accepts 201 messages and then closes for both kinds.
TEST_F(LogTest, BurstLimiterPasses201ThenReopensAfterASecond) {
  for (int i = 0; i < 250; ++i) Log::log(i);
  EXPECT_EQ(Written(LogLevel::Plain), 201u);
  Log::warn("shared gate");
  EXPECT_EQ(Written(LogLevel::Warning), 0u);

  // The last message was accepted at 10.0. At 11.0 exactly one second has passed, which is not
  // enough. At 11.5 it is, but that message only restarts the count and is lost, so the next one
  // is the first to be written.
  now_ += 1.0;  // not more than a second after the last accepted message
  Log::log("closed");
  now_ += 0.5;  // 1.5 s after: dropped, but restarts the count
  Log::log("restart");
  EXPECT_EQ(Written(LogLevel::Plain), 201u);
  Log::log("open");
  EXPECT_EQ(log_->Texts(LogLevel::Plain).back(), "CSCodeTag:open ");
  EXPECT_EQ(Written(LogLevel::Plain), 202u);
}

TEST_F(LogTest, DirectEntriesBypassFlagsAndLimiter) {
  // This closes the limiter, and the next line switches off all flags, so anything written
  // afterwards went past both.
  for (int i = 0; i < 300; ++i) Log::log(i);
  Log::IsCanLog = Log::IsCanWarn = Log::IsCanErr = false;
  Log::LogError("raw error");
  Log::LogError(42);
  Log::LogException(std::runtime_error("bad thing"));
  // Direct entries are written without the tag and without the trailing blank.
  EXPECT_EQ(log_->Texts(LogLevel::Error), (std::vector<std::string>{"raw error", "42"}));
  EXPECT_EQ(log_->Texts(LogLevel::Exception), std::vector<std::string>{"bad thing"});
}

// Without DEBUG, err writes nothing whatever its flag says. With it, the flag decides, and the
// message gets the usual tag and blanks.
TEST_F(LogTest, ErrWritesOnlyWithTheDebugSwitch) {
  Log::err("e", 1);
#ifdef DEBUG
  EXPECT_EQ(log_->Texts(LogLevel::Error), std::vector<std::string>{"CSCodeTag:e 1 "});
  Log::IsCanErr = false;
  Log::err("e");
  EXPECT_EQ(Written(LogLevel::Error), 1u);
#else
  EXPECT_EQ(log_->Size(), 0u);
#endif
}

TEST_F(LogTest, DrawingAndBreaksGoToTheEngine) {
  engine::Vector3 a{1, 2, 3}, b{4, 5, 6};
  Log::DrawLine(a, b);
  Log::DrawLine(a, b, engine::Color::Blue());
  Log::DrawLine(a, b, engine::Color::Green(), 2.5f);
  Log::DrawRay(a, b, engine::Color::White());
  auto lines = engine::Debug::Lines();
  ASSERT_EQ(lines.size(), 4u);
  // The first line was drawn without a colour, so these checks pin the default as opaque with full
  // red and no green.
  EXPECT_EQ(lines[0].color.r, 1.0f);
  EXPECT_EQ(lines[0].color.g, 0.0f);
  EXPECT_EQ(lines[0].color.a, 1.0f);
  EXPECT_EQ(lines[1].color.b, 1.0f);
  EXPECT_EQ(lines[2].duration, 2.5f);
  EXPECT_TRUE(lines[3].ray);
  EXPECT_FALSE(lines[0].ray);

  Log::Break();
  Log::DebugBreak();  // no debugger under the test runner: only counted
  EXPECT_EQ(engine::Debug::PauseRequests(), 1);
  EXPECT_EQ(engine::Debug::BreakRequests(), 1);
}

}  // namespace

#include "platform/engine/frame_time.h"
#include "platform/engine/testing.h"

namespace {

// This fixture leaves the clock at its default so that the link between Log and the engine's time
// is tested as well.
class LogOnEngineClockTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The engine is set up first and torn down last, so its clock is there whenever Log is reset
    // or used.
    EngineTest::SetUp();
    Log::ResetForTests();  // the engine's real time since start-up
  }
  void TearDown() override {
    Log::ResetForTests();
    EngineTest::TearDown();
  }
};

// The limiter runs on real time: a paused game (time scale 0) still reopens it.
TEST_F(LogOnEngineClockTest, LimiterFollowsRealTimeNotScaledTime) {
  engine::FrameTime::SetTimeScale(0);
  // One message more than the limit is enough to close it: 201 are written and the last is
  // dropped.
  for (int i = 0; i < 202; ++i) Log::log(i);
  EXPECT_EQ(log().Texts(engine::LogLevel::Plain).size(), 201u);
  // This frame moves real time by 1.5 s while scaled time stands still. On scaled time the limiter
  // would stay closed and "open" would not appear.
  Frame(1.5);
  Log::log("dropped, restarts");
  Log::log("open");
  EXPECT_EQ(log().Texts(engine::LogLevel::Plain).back(), "CSCodeTag:open ");
}

}  // namespace
