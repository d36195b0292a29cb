// Msg_SDK_DeleteGameData on a fixture persistent folder.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/preferences.h"
#include "tests/sdk/orvi/orvi_fixture.h"

namespace VQ::SDK {
namespace {

namespace fs = std::filesystem;
using testing::OrviTest;
using testing::Replies;

// What stands at a save file's path before the wipe.
enum class Entry { Absent, File, Undeletable };

// When folder is false, Save itself doesn't exist and both entries must be Absent. The reply is
// the expected status: 1 if no save file remains, 0 if one does.
struct WipeCase {
  const char* name;
  bool folder;
  Entry main;
  Entry backup;
  int reply;
};

class LocalWipe : public OrviTest {
 protected:
  // Expects the parent folder to exist and creates nothing for Absent. The temporary stream closes
  // at the end of its statement, so the file is complete before the wipe starts.
  void Make(const fs::path& path, Entry entry) {
    if (entry == Entry::File) std::ofstream(path) << "save";
    // A non-empty directory in the file's place cannot be removed as a file,
    // whoever runs the test.
    if (entry == Entry::Undeletable) {
      fs::create_directories(path);
      std::ofstream(path / "keep") << "x";
    }
  }
};

// An absent file or folder counts as success. A failure on one file must not stop the other: with
// the main file undeletable, the backup still has to go, yet the reply is 0.
TEST_F(LocalWipe, TriesBothFilesWipesThePreferencesAndRepliesByWhatRemains) {
  const WipeCase cases[] = {
      {"both files", true, Entry::File, Entry::File, 1},
      {"only the backup", true, Entry::Absent, Entry::File, 1},
      {"no files", true, Entry::Absent, Entry::Absent, 1},
      {"no folder", false, Entry::Absent, Entry::Absent, 1},
      {"main undeletable", true, Entry::Undeletable, Entry::File, 0},
      {"backup undeletable", true, Entry::File, Entry::Undeletable, 0},
  };
  for (const WipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    fs::path save = dir_ / "Save";
    // Also removes the non-empty directory an undeletable case leaves behind, which would
    // otherwise spoil the next case.
    fs::remove_all(save);
    if (c.folder) fs::create_directories(save);
    if (c.folder) Make(save / "tavrin.sav", c.main);
    if (c.folder) Make(save / "tavrin_bak.sav", c.backup);
    engine::PreferencesStore::SetString("progress", "level 9");
    // Stored first, so that the reload further down can tell a wipe of the storage from one in
    // memory only.
    ASSERT_TRUE(engine::PreferencesStore::Save());

    Replies replies;
    SdkMgr::CallSdk("Msg_SDK_DeleteGameData", replies.Request());

    ASSERT_EQ(replies.got.size(), 1u);
    EXPECT_EQ(replies.got[0], SdkRequestData(c.reply, std::nullopt));
    if (c.main == Entry::File) { EXPECT_FALSE(fs::exists(save / "tavrin.sav")); }
    if (c.backup == Entry::File) { EXPECT_FALSE(fs::exists(save / "tavrin_bak.sav")); }
    EXPECT_FALSE(engine::PreferencesStore::HasKey("progress"));
    engine::PreferencesStore::ReloadForTests();
    EXPECT_FALSE(engine::PreferencesStore::HasKey("progress"));  // written to storage too
    EXPECT_TRUE(log().Contains("开始删除所有存档文件"));
    EXPECT_TRUE(log().Contains("已删除PlayerPrefs数据"));
    // Adds two booleans: one line per file really deleted. "main undeletable" gives 0 + 1 = 1, "no
    // files" gives 0.
    EXPECT_EQ(log().Count("已删除存档文件: "), static_cast<size_t>((c.main == Entry::File) + (c.backup == Entry::File)));
    EXPECT_EQ(log().Contains(engine::LogLevel::Warning, "删除Save目录文件失败: "), c.reply == 0);
    // The cloud delete is requested once per case, even when there is nothing to delete locally.
    EXPECT_EQ(java_->CallsTo(kBridge, "deleteGameData").size(), 1u);
    java_->ClearCalls();
  }
}

// An exception from the Java call must not skip the local wipe. The file and the preferences still
// go, and the caller gets exactly one reply, 0, with the failure logged as an error rather than
// the warning used for an undeletable file.
TEST_F(LocalWipe, FailedCloudDeleteStillWipesLocallyAndRepliesZero) {
  fs::create_directories(dir_ / "Save");
  std::ofstream(dir_ / "Save" / "tavrin.sav") << "save";
  engine::PreferencesStore::SetInt("k", 1);
  java_->FailNextCall("java.lang.IllegalStateException", "not signed in");
  Replies replies;
  SdkMgr::CallSdk("Msg_SDK_DeleteGameData", replies.Request());
  EXPECT_EQ(replies.got, std::vector<SdkRequestData>{SdkRequestData(0, std::nullopt)});
  EXPECT_FALSE(fs::exists(dir_ / "Save" / "tavrin.sav"));
  EXPECT_FALSE(engine::PreferencesStore::HasKey("k"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "删除存档文件失败: "));
}

}  // namespace
}  // namespace VQ::SDK
