// Game paths and the file and path helpers kept in the application build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/legacy_update/editor_helpers.h"
#include "boot/legacy_update/game_path.h"
#include "platform/engine/app.h"
#include "platform/engine/testing.h"

namespace {

namespace fs = std::filesystem;
using Core::ABManager::GamePath;
using Core::RuntimeEditor::FileTool;
using Core::RuntimeEditor::PathEx;

// GamePath keeps its folders and remembered paths in static members, so they are reset on both
// sides of a test. "/p" and "/s" are used as text alone; the data folder is real because files are
// moved in and out of it.
class GamePathTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GamePath::ResetForTests();
    root_ = fs::temp_directory_path() / ("tavrin-gamepath-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "Assets");
    fs::create_directories(root_ / "out");
    engine::App::SetDataPath((root_ / "Assets").string());
    engine::App::SetPersistentDataPath("/p");
    engine::App::SetStreamingAssetsPath("/s");
  }
  void TearDown() override {
    GamePath::ResetForTests();
    fs::remove_all(root_);
    EngineTest::TearDown();
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root_;
};

// The same name is asked of the package folder, the hot folder and the package folder again. With
// one memo keyed by name, a later answer would come from the wrong folder.
TEST_F(GamePathTest, InitSetsFoldersAndTheMemosStaySeparate) {
  // Reads the application paths set in SetUp, so it must follow them. The folders end in a slash
  // because names are appended directly.
  GamePath::Init();
  EXPECT_EQ(GamePath::hotPath, "/p/");
  EXPECT_EQ(GamePath::packagePath, "/s/bundles/android/");
  EXPECT_EQ(GamePath::configPath, "/p/Config/");
  EXPECT_TRUE(log().Contains("packagePath:/s/bundles/android/"));
  EXPECT_EQ(GamePath::GetPackagePath("a.bundle"), "/s/bundles/android/a.bundle");
  EXPECT_EQ(GamePath::GetHotPath("a.bundle"), "/p/a.bundle");
  EXPECT_EQ(GamePath::GetPackagePath("a.bundle"), "/s/bundles/android/a.bundle");
  EXPECT_EQ(GamePath::GetStreamingPath("b"), "/s/bundles/android/b");
}

TEST_F(GamePathTest, MoveFileInsideTheDataFolderNeverDeletesTheTarget) {
  const fs::path from = root_ / "Assets" / "a.txt";
  const fs::path to = root_ / "Assets" / "b.txt";
  std::ofstream(from) << "from";
  std::ofstream(to) << "to";
  // Both paths lie under the data folder, so the call changes nothing even with the last argument
  // true.
  FileTool::MoveFile(from.string(), to.string(), true);
  EXPECT_EQ(Read(from), "from");
  EXPECT_EQ(Read(to), "to");

  const fs::path outside = root_ / "out" / "c.txt";
  std::ofstream(outside) << "old";
  // With the target outside, that argument decides. False keeps the old target and also the
  // source, which the next call still needs; true replaces the target and removes the source.
  FileTool::MoveFile(from.string(), outside.string(), false);
  EXPECT_EQ(Read(outside), "old");
  FileTool::MoveFile(from.string(), outside.string(), true);
  EXPECT_EQ(Read(outside), "from");
  EXPECT_FALSE(fs::exists(from));
}

TEST_F(GamePathTest, FileAndPathHelpers) {
  // A last part without an extension comes back whole, as a folder; "c.txt" is cut off as a file
  // name.
  EXPECT_EQ(FileTool::GetDirectoryName("/a/b"), "/a/b");
  EXPECT_EQ(FileTool::GetDirectoryName("/a/b/c.txt"), "/a/b");
  std::ofstream(root_ / "out" / "f") << "12345";
  fs::create_directories(root_ / "out" / "sub" / "deep");
  EXPECT_EQ(FileTool::GetFileSize((root_ / "out" / "f").string()), 5);
  std::string folder = (root_ / "out").string();
  EXPECT_TRUE(FileTool::ExistFolder(&folder));
  // The argument is a pointer, and null is answered with false.
  EXPECT_FALSE(FileTool::ExistFile(nullptr));
  FileTool::ClearFolder(folder);
  // The file and the nested folders are gone but the folder itself stays: is_empty would throw if
  // it did not exist.
  EXPECT_TRUE(fs::is_empty(root_ / "out"));

  const std::string data = (root_ / "Assets").string();
  // The project path is the data folder's parent with a slash. The two calls below are inverses:
  // one cuts a full path down to "Assets/...", the other puts the project path back in front.
  EXPECT_EQ(PathEx::GetProjectPath(), root_.string() + "/");
  EXPECT_EQ(PathEx::GetAssetPath(data + "/ui/x.png"), "Assets/ui/x.png");
  EXPECT_EQ(PathEx::GetAbsolutePath("Assets/ui/x.png"), data + "/ui/x.png");
  EXPECT_EQ(PathEx::GetAbsolutePath("/elsewhere/x.png"), "/elsewhere/x.png");
  EXPECT_TRUE(log().Contains("/elsewhere/x.png : 不是有效的Assets路径（Assets路径必须以Assets开头）"));
  engine::App::SetDataPath("/a");
  // Nothing stands before the last slash of "/a", so the result is empty and not "/".
  EXPECT_EQ(PathEx::GetProjectPath(), "");
}

}  // namespace
