// Command-line options of the host executable.
#include <gtest/gtest.h>

#include "app/host_options.h"

namespace {

using app::ParseHostOptions;

TEST(HostOptionsTest, ParsesEveryOption) {
  std::string error;
  auto o = ParseHostOptions({"--scene", "s.json", "--streaming", "sa", "--persistent", "pd", "--frames", "12",
                             "--seconds", "2.5", "--log-level", "warning"},
                            &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->firstScene, "s.json");
  EXPECT_EQ(o->streamingAssets, "sa");
  EXPECT_EQ(o->persistentData, "pd");
  EXPECT_EQ(o->maxFrames, 12);
  EXPECT_DOUBLE_EQ(o->maxSeconds, 2.5);
  EXPECT_EQ(o->logLevel, engine::LogLevel::Warning);
}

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
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseHostOptions(c.args, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(HostOptionsTest, HelpNeedsNoScene) {
  std::string error;
  auto o = ParseHostOptions({"--help"}, &error);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->showHelp);
}

}  // namespace
