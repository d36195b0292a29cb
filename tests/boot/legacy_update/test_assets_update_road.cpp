// The asset-check updater's whole road against the content server: copies out
// of the package, downloads, damaged and cut transfers, refused names.
#include "tests/boot/legacy_update/legacy_road_fixture.h"

#include "boot/legacy_update/legacy_documents.h"
#include "platform/engine/engine.h"
#include "tools/content-server/fault.h"

namespace legacy_test {
namespace {

using content_server::Fault;
using content_server::FaultKind;

TEST_F(LegacyRoadTest, FirstRunCopiesOutOfThePackageThenFetchesOnlyWhatChanged) {
  Package({{"js.bundle", "js v1"}, {"config.bundle", "config v1"}});
  Publish({{"js.bundle", "js v1"}, {"config.bundle", "config v2"}, {"other.bundle", "not looked after"}});
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_EQ(mgr->State, "UpdateResFinish");
  EXPECT_FALSE(mgr->bCheckNetAndReDownload);
  EXPECT_EQ(ReadFile(Hot("js.bundle")), "js v1");
  EXPECT_EQ(ReadFile(Hot("config.bundle")), "config v2");
  EXPECT_FALSE(fs::exists(Hot("other.bundle")));
  EXPECT_EQ(Requests("js.bundle"), 0u);
  EXPECT_EQ(Requests("config.bundle"), 1u);
  auto local = legacy_update::ParseLocalList(ReadFile(Hot("abversion.txt")));
  EXPECT_EQ(local["AppVersion"], "5.3.4");
  EXPECT_EQ(local["js.bundle"], content_server::FileMd5(Hot("js.bundle")));
  EXPECT_EQ(local["config.bundle"], content_server::FileMd5(Served("config.bundle")));
  EXPECT_TRUE(log().Contains("随包资源-需要更新的资源个数为：2 总大小为：0 kb"));
  EXPECT_TRUE(log().Contains("服务器资源-需要更新的资源个数为：1"));
  EXPECT_FALSE(fs::exists(Hot("config.bundle.part")));
}

TEST_F(LegacyRoadTest, ADamagedLocalBundleIsDeletedAndFetchedAgain) {
  Package({{"js.bundle", "js v1"}, {"config.bundle", "config v1"}});
  Publish({{"js.bundle", "js v1"}, {"config.bundle", "config v1"}});
  EXPECT_EQ(RunToEnd()->State, "CheckResFinish");
  WriteFile(Hot("js.bundle"), "js v1 but damaged");
  Restart();
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_EQ(mgr->State, "UpdateResFinish");
  EXPECT_EQ(ReadFile(Hot("js.bundle")), "js v1");
  EXPECT_EQ(Requests("js.bundle"), 1u);
  EXPECT_EQ(Requests("config.bundle"), 0u);
}

TEST_F(LegacyRoadTest, ARemoteListOfAnotherAppVersionDownloadsNothing) {
  Package({{"js.bundle", "js v1"}});
  Publish({{"js.bundle", "js v2"}});
  WriteFile(Served("abversion.txt"), content_server::VersionListOf(root_ / "remote", "5.3.5"));
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_EQ(mgr->State, "CheckResFinish");
  EXPECT_EQ(ReadFile(Hot("js.bundle")), "js v1");
  EXPECT_EQ(Requests("js.bundle"), 0u);
}

TEST_F(LegacyRoadTest, ACutOnTheSecondOfThreeKeepsTheFirstAndTheRetryFetchesTheRest) {
  Package({});
  content_server::LegacyDocumentOptions options;
  options.hotbundles = {{"common", {"a.bundle", "b.bundle", "c.bundle"}}};
  Publish({{"a.bundle", std::string(5000, 'a')}, {"b.bundle", std::string(5000, 'b')}, {"c.bundle", "c"}}, options);
  server_->AddFault(Fault{"/legacy/5.3.4/b.bundle", FaultKind::Cut, 100, 1});
  AssetsUpdateMgr* mgr = RunToEnd();
  ASSERT_TRUE(mgr->bCheckNetAndReDownload);
  EXPECT_EQ(mgr->State, "ResUpdate");
  EXPECT_TRUE(fs::exists(Hot("a.bundle")));
  EXPECT_FALSE(fs::exists(Hot("b.bundle")));
  auto local = legacy_update::ParseLocalList(ReadFile(Hot("abversion.txt")));
  EXPECT_EQ(local.count("a.bundle"), 1u);
  EXPECT_EQ(local.count("b.bundle"), 0u);

  // The retry comes after more than 3 s, from the resource-URL document.
  EXPECT_TRUE(FramesUntil([&] { return mgr->State == "UpdateResFinish"; }, 0.5));
  EXPECT_EQ(Requests("a.bundle"), 1u);
  EXPECT_EQ(Requests("b.bundle"), 2u);
  EXPECT_EQ(Requests("c.bundle"), 1u);
  EXPECT_EQ(ReadFile(Hot("b.bundle")), std::string(5000, 'b'));
  EXPECT_EQ(server_->RequestCount("/resurl.html"), 2u);
}

TEST_F(LegacyRoadTest, NotFoundAnswersStopTheChainWithTheRetryFlag) {
  Package({});
  Publish({{"js.bundle", "js"}});
  server_->AddFault(Fault{"/legacy/5.3.4/js.bundle", FaultKind::Status, 404, 1});
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_TRUE(mgr->bCheckNetAndReDownload);
  EXPECT_FALSE(mgr->IsResVersionFileDownloadFailed);
  EXPECT_FALSE(fs::exists(Hot("js.bundle")));

  Restart();
  server_->AddFault(Fault{"/legacy/5.3.4/abversion.txt", FaultKind::Status, 404, 1});
  mgr = RunToEnd();
  EXPECT_TRUE(mgr->bCheckNetAndReDownload);
  EXPECT_TRUE(mgr->IsResVersionFileDownloadFailed);
  EXPECT_TRUE(log().Contains("下载资源列表失败！"));

  Restart();
  server_->AddFault(Fault{"/resurl.html", FaultKind::Status, 404, 1});
  mgr = RunToEnd();
  EXPECT_TRUE(mgr->bCheckNetAndReDownload);
  EXPECT_TRUE(log().Contains("res url err = "));
}

TEST_F(LegacyRoadTest, ABundleThatFailsItsMd5IsNotWritten) {
  Package({});
  Publish({{"js.bundle", std::string(2000, 'j')}});
  server_->AddFault(Fault{"/legacy/5.3.4/js.bundle", FaultKind::Corrupt, 10, 1});
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_TRUE(mgr->bCheckNetAndReDownload);
  EXPECT_FALSE(fs::exists(Hot("js.bundle")));
  EXPECT_FALSE(fs::exists(Hot("js.bundle.part")));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "下载资源校验失败: js.bundle"));
  auto local = legacy_update::ParseLocalList(ReadFile(Hot("abversion.txt")));
  EXPECT_EQ(local.count("js.bundle"), 0u);
}

TEST_F(LegacyRoadTest, NamesThatLeaveTheFolderAreRefused) {
  Package({});
  content_server::LegacyDocumentOptions options;
  options.hotbundles = {{"common", {"../evil.bundle", "js.bundle"}}};
  Publish({{"js.bundle", "js"}}, options);
  // The remote list names a bundle outside the folder too.
  auto list = legacy_update::ParseVersionConfig(ReadFile(Served("abversion.txt")));
  list.AssetBundleMD5Infoes.push_back({"../evil.bundle", content_server::FileMd5(Served("js.bundle")), "2"});
  WriteFile(Served("abversion.txt"), legacy_update::WriteVersionConfig(list));
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_EQ(mgr->State, "UpdateResFinish");
  EXPECT_EQ(mgr->needHotUpdateBundles, std::vector<std::string>{"js.bundle"});
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "refused bundle name \"../evil.bundle\""));
  EXPECT_FALSE(fs::exists(root_ / "evil.bundle"));
  EXPECT_EQ(ReadFile(Hot("js.bundle")), "js");
}

}  // namespace
}  // namespace legacy_test
