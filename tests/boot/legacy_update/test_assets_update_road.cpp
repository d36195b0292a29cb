// The asset-check updater's whole road against the content server: copies out
// of the package, downloads, damaged and cut transfers, refused names.
#include "tests/boot/legacy_update/legacy_road_fixture.h"

#include "boot/legacy_update/legacy_documents.h"
#include "platform/engine/engine.h"
#include "tools/content-server/fault.h"

#include <cmath>

#include "boot/legacy_update/panel_asset_check.h"

namespace legacy_test {
namespace {

using content_server::Fault;
using content_server::FaultKind;

// The packaged copies are the starting point and the server supplies the difference. js.bundle is
// the same on both sides, so it costs no request, while config.bundle has a new MD5 and is fetched
// once over its fresh copy.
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
  // The saved list has to describe the files now on disk: the packaged js.bundle and the served
  // config.bundle. A stale MD5 here would make the next run fetch again.
  auto local = legacy_update::ParseLocalList(ReadFile(Hot("abversion.txt")));
  EXPECT_EQ(local["AppVersion"], "5.3.4");
  EXPECT_EQ(local["js.bundle"], content_server::FileMd5(Hot("js.bundle")));
  EXPECT_EQ(local["config.bundle"], content_server::FileMd5(Served("config.bundle")));
  // The two packaged files hold 5 and 9 bytes, and the log gives these 14 bytes as 0 kb.
  EXPECT_TRUE(log().Contains("随包资源-需要更新的资源个数为：2 总大小为：0 kb"));
  EXPECT_TRUE(log().Contains("服务器资源-需要更新的资源个数为：1"));
  EXPECT_FALSE(fs::exists(Hot("config.bundle.part")));
}

// The saved list still carries the good MD5 after the file is altered, so trusting the list alone
// would miss the damage. The second run has to hash the file itself.
TEST_F(LegacyRoadTest, ADamagedLocalBundleIsDeletedAndFetchedAgain) {
  Package({{"js.bundle", "js v1"}, {"config.bundle", "config v1"}});
  Publish({{"js.bundle", "js v1"}, {"config.bundle", "config v1"}});
  // Package and server agree, so the first run ends without a download and leaves both request
  // counts at zero.
  EXPECT_EQ(RunToEnd()->State, "CheckResFinish");
  WriteFile(Hot("js.bundle"), "js v1 but damaged");
  Restart();
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_EQ(mgr->State, "UpdateResFinish");
  EXPECT_EQ(ReadFile(Hot("js.bundle")), "js v1");
  // The server lives through the restart, so these counts cover both runs: one fetch for the
  // damaged bundle and none for its sound neighbour.
  EXPECT_EQ(Requests("js.bundle"), 1u);
  EXPECT_EQ(Requests("config.bundle"), 0u);
}

TEST_F(LegacyRoadTest, ARemoteListOfAnotherAppVersionDownloadsNothing) {
  Package({{"js.bundle", "js v1"}});
  Publish({{"js.bundle", "js v2"}});
  // Replaces the list that Publish wrote, so it must come after it. The MD5 of js.bundle differs
  // from the local one, which leaves the version as the reason for not downloading.
  WriteFile(Served("abversion.txt"), content_server::VersionListOf(root_ / "remote", "5.3.5"));
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_EQ(mgr->State, "CheckResFinish");
  EXPECT_EQ(ReadFile(Hot("js.bundle")), "js v1");
  EXPECT_EQ(Requests("js.bundle"), 0u);
}

// Progress is kept bundle by bundle: what arrived before the cut is on disk and in the local list,
// so the retry does not pay for it again.
TEST_F(LegacyRoadTest, ACutOnTheSecondOfThreeKeepsTheFirstAndTheRetryFetchesTheRest) {
  // The package still has a version list but no bundles, so everything has to come from the
  // server.
  Package({});
  content_server::LegacyDocumentOptions options;
  options.hotbundles = {{"common", {"a.bundle", "b.bundle", "c.bundle"}}};
  Publish({{"a.bundle", std::string(5000, 'a')}, {"b.bundle", std::string(5000, 'b')}, {"c.bundle", "c"}}, options);
  // The fault is spent on the first request for b.bundle; the second one gets the whole file.
  server_->AddFault(Fault{"/legacy/5.3.4/b.bundle", FaultKind::Cut, 100, 1});
  AssetsUpdateMgr* mgr = RunToEnd();
  ASSERT_TRUE(mgr->bCheckNetAndReDownload);
  // The state stays at the download step after a failure, so the flag is what tells a stopped run
  // from a busy one.
  EXPECT_EQ(mgr->State, "ResUpdate");
  EXPECT_TRUE(fs::exists(Hot("a.bundle")));
  EXPECT_FALSE(fs::exists(Hot("b.bundle")));
  auto local = legacy_update::ParseLocalList(ReadFile(Hot("abversion.txt")));
  // The list has to hold a.bundle already at this point. Were it saved only at the end of a full
  // run, the retry would fetch the bundle a second time.
  EXPECT_EQ(local.count("a.bundle"), 1u);
  EXPECT_EQ(local.count("b.bundle"), 0u);

  // The retry comes after more than 3 s, from the resource-URL document.
  EXPECT_TRUE(FramesUntil([&] { return mgr->State == "UpdateResFinish"; }, 0.5));
  // At half a second a frame, the wait is over by the seventh frame, at 3.5 s. The one request for
  // a.bundle is from the first attempt; b.bundle has the cut one and the retry.
  EXPECT_EQ(Requests("a.bundle"), 1u);
  EXPECT_EQ(Requests("b.bundle"), 2u);
  EXPECT_EQ(Requests("c.bundle"), 1u);
  EXPECT_EQ(ReadFile(Hot("b.bundle")), std::string(5000, 'b'));
  EXPECT_EQ(server_->RequestCount("/resurl.html"), 2u);
}

// Breaks three links of the chain in turn: a bundle, the remote list and the resource-URL
// document. Each fault serves one request, so it does not leak into the next run.
TEST_F(LegacyRoadTest, NotFoundAnswersStopTheChainWithTheRetryFlag) {
  Package({});
  Publish({{"js.bundle", "js"}});
  server_->AddFault(Fault{"/legacy/5.3.4/js.bundle", FaultKind::Status, 404, 1});
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_TRUE(mgr->bCheckNetAndReDownload);
  // This flag is kept for a failed list. A missing bundle raises the retry flag alone.
  EXPECT_FALSE(mgr->IsResVersionFileDownloadFailed);
  EXPECT_FALSE(fs::exists(Hot("js.bundle")));

  Restart();
  server_->AddFault(Fault{"/legacy/5.3.4/abversion.txt", FaultKind::Status, 404, 1});
  // The pointer is taken again, since the restart began a new run and the flags to check are that
  // run's.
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

// A transfer can finish and still be wrong. Its bytes are checked against the listed MD5 before
// they get the bundle's name, and neither the file nor its .part may remain.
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
  // Listing the bundle here would make the next run believe it was already up to date.
  EXPECT_EQ(local.count("js.bundle"), 0u);
}

// A name can come in through the hot-bundle groups or through the remote list, so the bad one is
// put in both. It is dropped with an error while the sound bundle beside it is still fetched and
// the run finishes.
TEST_F(LegacyRoadTest, NamesThatLeaveTheFolderAreRefused) {
  Package({});
  content_server::LegacyDocumentOptions options;
  options.hotbundles = {{"common", {"../evil.bundle", "js.bundle"}}};
  Publish({{"js.bundle", "js"}}, options);
  // The remote list names a bundle outside the folder too.
  auto list = legacy_update::ParseVersionConfig(ReadFile(Served("abversion.txt")));
  // The MD5 and the size are those of the served js.bundle, whose content is the two bytes "js",
  // so the name is the one thing wrong with this entry.
  list.AssetBundleMD5Infoes.push_back({"../evil.bundle", content_server::FileMd5(Served("js.bundle")), "2"});
  WriteFile(Served("abversion.txt"), legacy_update::WriteVersionConfig(list));
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_EQ(mgr->State, "UpdateResFinish");
  EXPECT_EQ(mgr->needHotUpdateBundles, std::vector<std::string>{"js.bundle"});
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "refused bundle name \"../evil.bundle\""));
  // Joined to the persistent folder, "../evil.bundle" would land here, one level up.
  EXPECT_FALSE(fs::exists(root_ / "evil.bundle"));
  EXPECT_EQ(ReadFile(Hot("js.bundle")), "js");
}

}  // namespace
}  // namespace legacy_test

namespace legacy_test {
namespace {

// The bytes to download add up to zero, and a share worked out as 0 / 0 would be NaN in the
// progress. The bundle is still created, as an empty file.
TEST_F(LegacyRoadTest, AnEmptyTransferHasNoSharesToDivide) {
  Package({});
  Publish({{"js.bundle", ""}});
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_EQ(mgr->State, "UpdateResFinish");
  EXPECT_EQ(mgr->NeedDownFilesBytes, 0);
  EXPECT_EQ(mgr->CurrentFileRation, 0.0f);
  EXPECT_FALSE(std::isnan(mgr->ResUpdateProgress));
  EXPECT_TRUE(fs::exists(Hot("js.bundle")));
}

TEST_F(LegacyRoadTest, ALocalBundleThatCannotBeReadCountsAsDamaged) {
  Package({});
  Publish({{"js.bundle", "js"}});
  // The list claims the bundle is already local, which sends the check to hash it. AppVersion
  // matches, so the version gives no other reason to fetch.
  WriteFile(Hot("abversion.txt"), R"({"js.bundle":"0123","AppVersion":"5.3.4"})");
  fs::create_directories(Hot("js.bundle"));  // exists, but no file can be read there
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "读取文件" + Hot("js.bundle").string() + " ,MD5失败"));
  // Dropped from the local list and fetched again (its place is taken, so the
  // write fails and the check waits to retry rather than hanging).
  EXPECT_EQ(Requests("js.bundle"), 1u);
  EXPECT_EQ(mgr->State, "ResUpdate");
  EXPECT_TRUE(mgr->bCheckNetAndReDownload);
}

TEST_F(LegacyRoadTest, APackageOfAnotherVersionWarnsAndWaitsADay) {
  Package({{"js.bundle", "old"}}, "5.3.3");
  Publish({{"js.bundle", "js"}});
  // RunToEnd would not do here: this state is neither a finish nor a retry, so its wait would run
  // to the limit and fail.
  AssetsUpdateMgr* mgr = StartCheck();
  ASSERT_TRUE(FramesUntil([&] { return mgr->State == "CheckApkResWrong"; }));
  // A simulated minute, far beyond the retry wait of about 3 s, and still the remote list has not
  // been asked for.
  Frames(60, 1.0);
  EXPECT_EQ(mgr->State, "CheckApkResWrong");
  EXPECT_EQ(server_->RequestCount("/legacy/5.3.4/abversion.txt"), 0u);
  EXPECT_TRUE(log().Contains("当前随包资源版本：5.3.3  需要随包资源版本：5.3.4"));
  EXPECT_FALSE(fs::exists(Hot("js.bundle")));
}

TEST_F(LegacyRoadTest, TheDocumentSetsTheUrlsAndTheLookedAfterSet) {
  Package({});
  content_server::LegacyDocumentOptions options;
  // The common group is joined with the group of the running version, without repeats: a.bundle
  // from the first, b.bundle from the second, whose a.bundle is already there. The group for 9.9.9
  // is passed over.
  options.hotbundles = {{"common", {"a.bundle"}}, {"5.3.4", {"b.bundle", "a.bundle"}}, {"9.9.9", {"c.bundle"}}};
  options.appUrl = "https://store.example/app";
  Publish({{"a.bundle", "a"}, {"b.bundle", "b"}, {"c.bundle", "c"}}, options);
  // A three-character index is not deciphered.
  auto doc = nlohmann::ordered_json::parse(ReadFile(root_ / "served" / "resurl.html"));
  doc["index"] = "abc";
  // The ordered parser keeps members in document order, so the groups go back in the order set
  // above.
  WriteFile(root_ / "served" / "resurl.html", doc.dump());
  AssetsUpdateMgr* mgr = RunToEnd();
  EXPECT_EQ(mgr->needHotUpdateBundles, (std::vector<std::string>{"a.bundle", "b.bundle"}));
  EXPECT_EQ(AssetsUpdateConfig::AssetCheckIndexUrl, "");
  // The server URL stays without the version folder, though the files are requested from
  // /legacy/5.3.4/.
  EXPECT_EQ(AssetsUpdateConfig::ServerAssetBundleUrl, server_->BaseUrl() + "/legacy");
  EXPECT_EQ(AssetsUpdateConfig::AppDownloadUrl, "https://store.example/app");
  EXPECT_TRUE(log().Contains("bundleUrl:" + server_->BaseUrl() + "/legacy"));
  EXPECT_EQ(Requests("c.bundle"), 0u);
  EXPECT_TRUE(fs::exists(Hot("b.bundle")));
}

TEST_F(LegacyRoadTest, AnOlderAppWaitsForTheUpdateDialogToBeDeclined) {
  Package({});
  content_server::LegacyDocumentOptions options;
  options.newestAppVersion = "5.3.5";
  Publish({{"js.bundle", "js"}}, options);
  engine::SceneObject* root = engine::SceneObject::Create("panel");
  auto* panel = root->Add<Panel_AssetCheck>();
  engine::SceneObject* dialog = engine::SceneObject::Create("dialog", root);
  panel->TF_AppUpdate = dialog->GetTransform();
  panel->Btn_NotUpdateApp = engine::SceneObject::Create("no", dialog)->Add<engine::Button>();
  AssetsUpdateMgr* mgr = StartCheck();
  // Set before the first frame runs, so the panel is in place when the document with the newer
  // version arrives.
  mgr->PanelAssetCheck = panel;
  // Waits for the callback as well as the dialog, because the click below needs it to carry the
  // check on.
  ASSERT_TRUE(FramesUntil([&] { return dialog->ActiveSelf() && panel->cbNotUpdateApp != nullptr; }));
  // Thirty more frames show that the check is held by the dialog and not merely slow to reach the
  // list.
  Frames(30);
  EXPECT_EQ(server_->RequestCount("/legacy/5.3.4/abversion.txt"), 0u);
  EXPECT_EQ(mgr->State, "ResCheck");
  panel->Btn_NotUpdateApp->onClick.Invoke();
  EXPECT_TRUE(FramesUntil([&] { return Finished(mgr); }));
  EXPECT_EQ(mgr->State, "UpdateResFinish");
  EXPECT_FALSE(dialog->ActiveSelf());
}

}  // namespace
}  // namespace legacy_test

namespace legacy_test {
namespace {

// The retry needs both the elapsed wait and a reachable network, so the network is taken away
// before the wait is over.
TEST_F(LegacyRoadTest, TheRetryWaitsForTheNetwork) {
  Package({});
  Publish({{"js.bundle", "js"}});
  server_->AddFault(Fault{"/resurl.html", FaultKind::Status, 503, 1});
  AssetsUpdateMgr* mgr = RunToEnd();
  ASSERT_TRUE(mgr->bCheckNetAndReDownload);
  engine::App::SetReachability(engine::NetworkReachability::NotReachable);
  // Forty frames of half a second are 20 s, enough for several retries. The request count stays at
  // the one failed attempt and the flag stays up for when the network returns.
  Frames(40, 0.5);
  EXPECT_EQ(server_->RequestCount("/resurl.html"), 1u);
  EXPECT_TRUE(mgr->bCheckNetAndReDownload);
  engine::App::SetReachability(engine::NetworkReachability::ViaLocalArea);
  EXPECT_TRUE(FramesUntil([&] { return mgr->State == "UpdateResFinish"; }, 0.5));
  EXPECT_EQ(server_->RequestCount("/resurl.html"), 2u);
}

}  // namespace
}  // namespace legacy_test
