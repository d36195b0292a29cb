/*
 * Exercises the process-wide application state: settings, platform names, path joining, notices to
 * listeners, quitting and opened URLs. App and PreferencesStore are used through static calls, so
 * what one test sets would be seen by the next. The fixture therefore resets both before and after
 * each test. The quit test is where the two meet, since quitting writes the preferences under the
 * persistent data path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetForTests();
    PreferencesStore::ResetForTests();
  }
  void TearDown() override {
    PreferencesStore::ResetForTests();
    App::ResetForTests();
  }
};

TEST_F(AppTest, SettingsStartAtDefaultsAndReadBack) {
  EXPECT_EQ(App::Platform(), RuntimePlatform::Android);
  EXPECT_FALSE(App::IsEditor());
  EXPECT_EQ(App::Reachability(), NetworkReachability::ViaLocalArea);
  EXPECT_EQ(App::PersistentDataPath(), "");

  App::SetPlatform(RuntimePlatform::LinuxEditor);
  App::SetReachability(NetworkReachability::NotReachable);
  App::SetPersistentDataPath("/p");
  App::SetStreamingAssetsPath("/s");
  App::SetDataPath("/d");
  EXPECT_TRUE(App::IsEditor());
  EXPECT_EQ(App::Reachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(App::PersistentDataPath(), "/p");
  EXPECT_EQ(App::StreamingAssetsPath(), "/s");
  EXPECT_EQ(App::DataPath(), "/d");

  App::ResetForTests();
  EXPECT_EQ(App::Platform(), RuntimePlatform::Android);
  EXPECT_EQ(App::StreamingAssetsPath(), "");
}

TEST_F(AppTest, PlatformNamesRoundTrip) {
  // The list is written by hand, so a new platform has to be added here to be covered.
  const RuntimePlatform all[] = {
      RuntimePlatform::Android,       RuntimePlatform::IPhone,      RuntimePlatform::WebGL,
      RuntimePlatform::WindowsPlayer, RuntimePlatform::LinuxPlayer, RuntimePlatform::OSXPlayer,
      RuntimePlatform::WindowsEditor, RuntimePlatform::OSXEditor,   RuntimePlatform::LinuxEditor};
  std::vector<std::string> seen;
  for (auto p : all) {
    RuntimePlatform back{};
    std::string name = RuntimePlatformName(p);
    ASSERT_TRUE(ParseRuntimePlatform(name, &back)) << name;
    EXPECT_EQ(back, p);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << "duplicate name " << name;
    seen.push_back(name);
  }
  // Starts as WebGL and not Android, so a parser that ignored case and wrote its result would be
  // noticed. A failed parse must leave the output as it was.
  RuntimePlatform untouched = RuntimePlatform::WebGL;
  EXPECT_FALSE(ParseRuntimePlatform("android", &untouched));
  EXPECT_EQ(untouched, RuntimePlatform::WebGL);
}

TEST_F(AppTest, PathCombine) {
  struct Case {
    const char* a;
    const char* b;
    const char* want;
  };
  // Exactly one separator joins the parts, whether or not the first ends in one. An empty part
  // adds no separator, and an absolute second path replaces the first.
  const Case cases[] = {
      {"/data", "file.txt", "/data/file.txt"},
      {"/data/", "file.txt", "/data/file.txt"},
      {"/data", "sub/file.txt", "/data/sub/file.txt"},
      {"", "file.txt", "file.txt"},
      {"/data", "", "/data"},
      {"/data", "/abs/file", "/abs/file"},
      {"rel", "x", "rel/x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(App::PathCombine(c.a, c.b), c.want) << c.a << " + " << c.b;
  }
}

TEST_F(AppTest, NoticesReachTheirOwnListenersInOrder) {
  std::vector<std::string> calls;
  App::AddLowMemoryListener([&] { calls.push_back("low1"); });
  App::AddFocusListener([&](bool f) { calls.push_back(f ? "focus+" : "focus-"); });
  App::AddPauseListener([&](bool p) { calls.push_back(p ? "pause+" : "pause-"); });
  // The returned number identifies the listener for removal, and a second removal with it reports
  // false. Listeners of one kind run in the order they were added, even with other kinds added in
  // between.
  int second = App::AddLowMemoryListener([&] { calls.push_back("low2"); });

  App::RaiseLowMemory();
  App::RaiseFocus(false);
  App::RaisePause(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"low1", "low2", "focus-", "pause+"}));

  calls.clear();
  EXPECT_TRUE(App::RemoveListener(second));
  EXPECT_FALSE(App::RemoveListener(second));
  App::RaiseLowMemory();
  EXPECT_EQ(calls, (std::vector<std::string>{"low1"}));
}

TEST_F(AppTest, ListenerChangesAndFailuresDuringARaise) {
  std::vector<std::string> calls;
  int later = 0;
  App::AddPauseListener([&](bool) {
    calls.push_back("first");
    // `later` is captured by reference because its number is only known after this listener has
    // been added.
    App::RemoveListener(later);  // its owner may be gone: not called
    App::AddPauseListener([&](bool) { calls.push_back("added"); });
  });
  App::AddPauseListener([&](bool) { throw std::runtime_error("listener broke"); });
  later = App::AddPauseListener([&](bool) { calls.push_back("later"); });

  ScopedCapture log;
  // The first listener removes one and adds one while the notice is going out: the removed one is
  // skipped at once, and the added one waits for the next notice. The exception from the second
  // listener is logged and does not reach the caller.
  App::RaisePause(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(log->Contains(LogLevel::Exception, "listener broke"));

  calls.clear();
  // The first listener adds another copy during this notice too, but that copy has to wait, so
  // "added" appears once. It was added after the throwing listener, so it also shows that an
  // exception does not stop those behind it.
  App::RaisePause(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(AppTest, QuitRunsNoticesOnceThenSavesPreferences) {
  // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/tavrin-app-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  App::SetPersistentDataPath(tmpl);

  int quits = 0;
  App::AddQuitListener([&] {
    ++quits;
    // Written from inside the listener, so the value can only be stored if saving comes after the
    // notices.
    PreferencesStore::SetInt("written at quit", 7);
  });
  EXPECT_FALSE(App::QuitRequested());
  App::Quit();
  App::Quit();
  EXPECT_TRUE(App::QuitRequested());
  EXPECT_EQ(quits, 1);

  // Reloading makes the store read again, so getting 7 and not the default 0 shows that the value
  // was saved.
  PreferencesStore::ReloadForTests();
  EXPECT_EQ(PreferencesStore::GetInt("written at quit", 0), 7);
  fs::remove_all(tmpl);
}

TEST_F(AppTest, OpenURLIsRecorded) {
  App::OpenURL("https://example.invalid/a");
  App::OpenURL("market://details");
  EXPECT_EQ(App::OpenedURLs(),
            (std::vector<std::string>{"https://example.invalid/a", "market://details"}));
  App::ResetForTests();
  EXPECT_TRUE(App::OpenedURLs().empty());
}

}  // namespace
}  // namespace engine
