// Command-line options of the host executable.
#include <gtest/gtest.h>

#include "app/host_options.h"

namespace {

using app::ParseHostOptions;

// Gives each option a value different from its neighbours', so a value stored in the wrong field
// shows up.
TEST(HostOptionsTest, ParsesEveryOption) {
  std::string error;
  auto o = ParseHostOptions({"--scene", "s.json", "--streaming", "sa", "--persistent", "pd", "--frames", "12",
                             "--seconds", "2.5", "--log-level", "warning"},
                            &error);
  // ASSERT rather than EXPECT: the lines below dereference the result, which is empty when parsing
  // fails.
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->firstScene, "s.json");
  EXPECT_EQ(o->streamingAssets, "sa");
  EXPECT_EQ(o->persistentData, "pd");
  EXPECT_EQ(o->maxFrames, 12);
  // 2.5 shows that seconds accept a fraction, while the frame count is compared as a whole number.
  EXPECT_DOUBLE_EQ(o->maxSeconds, 2.5);
  EXPECT_EQ(o->logLevel, engine::LogLevel::Warning);
}

TEST(HostOptionsTest, DeviceAndScriptOptions) {
  std::string error;
  auto o = ParseHostOptions({"--scene", "s", "--builtin", "b", "--sdk-answers", "a.json", "--debugger-port", "-1",
                             "--module-kind", "extension", "--app-version", "2.3.4",
                             "--input", "taps.json", "--script-heap-mb", "64", "--gallery", "shots"},
                            &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->builtinResources, "b");
  EXPECT_EQ(o->sdkAnswers, "a.json");
  // -1 is the lowest port value accepted; the refusal table below shows -2 failing.
  EXPECT_EQ(o->debuggerPort, -1);
  EXPECT_EQ(o->moduleKind, "extension");
  EXPECT_EQ(o->appVersion, "2.3.4");
  EXPECT_EQ(o->inputFile, "taps.json");
  EXPECT_EQ(o->scriptHeapMb, 64u);
  EXPECT_EQ(o->galleryFolder, "shots");

  // Only the required option is given, so the values below are the parser's own defaults.
  auto defaults = ParseHostOptions({"--scene", "s"}, &error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->debuggerPort, 9229);
  EXPECT_EQ(defaults->moduleKind, "content");
  EXPECT_EQ(defaults->appVersion, "1.0.0");
  EXPECT_EQ(defaults->galleryFolder, "");
  EXPECT_EQ(defaults->scriptHeapMb, 0u);
}

// Each row pairs a command line with text its error must contain. The rows cover missing values,
// unknown options and values just outside a range: 65536 is one above the highest TCP port, and
// "3x" shows that trailing characters after a number are refused.
TEST(HostOptionsTest, RefusesBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "--scene is required"},
      {{"--scene"}, "missing value for --scene"},
      {{"--scene", "s", "--frames", "-1"}, "bad value for --frames"},
      {{"--scene", "s", "--frames", "3x"}, "bad value for --frames"},
      {{"--scene", "s", "--seconds", "abc"}, "bad value for --seconds"},
      {{"--scene", "s", "--log-level", "loud"}, "bad value for --log-level"},
      {{"--scene", "s", "--colour", "red"}, "unknown option --colour"},
      {{"--scene", "s", "--x"}, "unknown option --x"},
      {{"--scene", "s", "--frames"}, "missing value for --frames"},
      {{"--scene", "s", "--app-version", ""}, "bad value for --app-version"},
      {{"--scene", "s", "--debugger-port", "-2"}, "bad value for --debugger-port"},
      {{"--scene", "s", "--debugger-port", "65536"}, "bad value for --debugger-port"},
      {{"--scene", "s", "--module-kind", "guess"}, "bad value for --module-kind"},
      {{"--scene", "s", "--script-heap-mb", "-5"}, "bad value for --script-heap-mb"},
      {{"--scene", "s", "--script-heap-mb", "99999999"}, "bad value for --script-heap-mb"},
  };
  for (auto& c : cases) {
    // A fresh string for each row, so a message left by the previous case cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(ParseHostOptions(c.args, &error));
    // Searches for a substring, so the parser may add words around the expected text.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// An empty command line fails with "--scene is required", but --help alone must succeed and set
// showHelp.
TEST(HostOptionsTest, HelpNeedsNoScene) {
  std::string error;
  auto o = ParseHostOptions({"--help"}, &error);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->showHelp);
}

}  // namespace
