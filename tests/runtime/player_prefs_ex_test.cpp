/*
 * Checks the preferences wrapper over the engine's store: sets and deletes change the values in
 * memory, and Save carries them to storage. The fixture gives a test an empty directory as the
 * application's data path. Restart discards unsaved changes and reads storage again, which is how
 * the tests tell memory from storage.
 */
#include "runtime/player_prefs_ex.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/app.h"
#include "platform/engine/preferences.h"

namespace {

namespace fs = std::filesystem;

class PlayerPrefsExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps the directories of different tests apart. The removal below clears what
    // a run that ended before TearDown may have left.
    dir_ = fs::temp_directory_path() / ("prefs-ex-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::App::SetPersistentDataPath(dir_.string());
    engine::PreferencesStore::ResetForTests();
  }
  void TearDown() override {
    engine::PreferencesStore::ResetForTests();
    engine::App::ResetForTests();
    fs::remove_all(dir_);
  }
  // What a new run of the application would read.
  static void Restart() { engine::PreferencesStore::ReloadForTests(); }

  fs::path dir_;
};

TEST_F(PlayerPrefsExTest, FreshInstallationGivesTheDefaults) {
  // The -1 is the default passed in; the next line passes none and gets 0.
  EXPECT_EQ(PlayerPrefsEx::GetInt(PlayerPrefsEx::kGameLanguageSetupKey, PlayerPrefsEx::kNoLanguageChosen), -1);
  EXPECT_EQ(PlayerPrefsEx::GetInt(PlayerPrefsEx::kGamePlatformKey), 0);
  EXPECT_EQ(PlayerPrefsEx::GetString("absent"), "");
  EXPECT_EQ(PlayerPrefsEx::GetFloat("absent"), 0.0f);
  EXPECT_FALSE(PlayerPrefsEx::HasKey("absent"));
}

TEST_F(PlayerPrefsExTest, ValuesReachStorageOnlyWithSave) {
  PlayerPrefsEx::SetInt("level", 5);
  PlayerPrefsEx::SetFloat("volume", 0.25f);
  PlayerPrefsEx::SetString("name", "勇者");
  EXPECT_EQ(PlayerPrefsEx::GetInt("level", 0), 5);
  Restart();
  EXPECT_FALSE(PlayerPrefsEx::HasKey("level"));

  // The restart dropped the unsaved values, so they are set once more before the save.
  PlayerPrefsEx::SetInt("level", 5);
  PlayerPrefsEx::SetFloat("volume", 0.25f);
  PlayerPrefsEx::SetString("name", "勇者");
  PlayerPrefsEx::Save();
  Restart();
  EXPECT_EQ(PlayerPrefsEx::GetInt("level", 0), 5);
  // The default differs from the stored value, so a missing key could not pass as a read one. 0.25
  // has an exact binary form, which allows the exact comparison.
  EXPECT_EQ(PlayerPrefsEx::GetFloat("volume", 1.0f), 0.25f);
  EXPECT_EQ(PlayerPrefsEx::GetString("name", ""), "勇者");
}

TEST_F(PlayerPrefsExTest, DeletesChangeMemoryUntilSave) {
  PlayerPrefsEx::SetInt("a", 1);
  PlayerPrefsEx::SetInt("b", 2);
  PlayerPrefsEx::Save();
  PlayerPrefsEx::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefsEx::HasKey("a"));
  EXPECT_TRUE(PlayerPrefsEx::HasKey("b"));
  // Memory is empty after this, while storage still holds a = 1 and b = 2 from the save above.
  PlayerPrefsEx::DeleteAll();
  EXPECT_FALSE(PlayerPrefsEx::HasKey("b"));
  Restart();
  EXPECT_TRUE(PlayerPrefsEx::HasKey("a"));  // the deletes were never saved
  PlayerPrefsEx::DeleteAll();
  PlayerPrefsEx::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefsEx::HasKey("a"));
  EXPECT_FALSE(PlayerPrefsEx::HasKey("b"));
}

}  // namespace
