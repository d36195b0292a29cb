// The asset-check panel over a stand-in updater: the bar and its texts per
// stage, the network warning, the dialogs, and the one switch to the entry scene.
#include <gtest/gtest.h>

#include "boot/legacy_update/assets_update_config.h"
#include "boot/legacy_update/assets_update_mgr.h"
#include "boot/legacy_update/panel_asset_check.h"
#include "platform/engine/app.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_load_async.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/event_data.h"
#include "tests/platform/engine/media_samples.h"

namespace {

using engine::SceneObject;
using engine::UIRect;

// The panel and its objects are built by hand in a scene of their own. Tests write the stage and
// progress into the updater, run frames, and read what the panel made of them.
class PanelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The configuration is static and one test sets its download address, so it is reset on both
    // sides of each test.
    AssetsUpdateConfig::ResetForTests();
    engine::Scenes::Register("AssetCheck", R"({"objects":[]})");
    engine::Scenes::Register("GameEntry", R"({"objects":[{"name":"Entry"}]})");
    engine::Scenes::Load("AssetCheck");
    // The updater stands still: the tests set its stage and progress.
    mgr_ = AssetsUpdateMgr::GetInstance();
    mgr_->SetEnabled(false);
    SceneObject* root = SceneObject::Create<UIRect>("Panel_AssetCheck");
    panel_ = root->Add<Panel_AssetCheck>();
    SceneObject* bar = SceneObject::Create<UIRect>("ImgBar", root);
    // The width of 500 becomes OriBarWidth, the range over which the character moves.
    UIRect::Of(bar)->SetSizeDelta({500, 20});
    panel_->ImgBar = bar->Add<engine::Image>();
    panel_->TxtTip = Text("TxtTip", root);
    panel_->TextDownLoadInfo = Text("TextDownLoadInfo", root);
    panel_->TextDownPercent = Text("TextDownPercent", root);
    SceneObject* badNet = SceneObject::Create<UIRect>("ImgBadNetTip", root);
    panel_->Text_bad_net_tip = Text("Text_bad_net_tip", badNet);
    // This button is not assigned to a panel field, yet a click on it must hide the tip, so its
    // name and its place under ImgBadNetTip matter.
    confirm_ = SceneObject::Create<UIRect>("Btn_Confirm", badNet)->Add<engine::Button>();
    auto* car = SceneObject::Create<UIRect>("car", root)->Add<engine::UISkeletonGraphic>();
    std::string why;
    car->Runtime().SetData(engine::SkeletonData::Parse(media_samples::kSkeleton, &why));
    // Both tracks start with clips the panel has to replace: the first test expects a looping
    // "run" on track 0 and nothing on track 1.
    car->Runtime().State()->SetAnimation(0, "idle", false);
    car->Runtime().State()->SetAnimation(1, "pose", false);
    panel_->carAnim = car;
    SceneObject* update = SceneObject::Create<UIRect>("TF_AppUpdate", root);
    panel_->TF_AppUpdate = update->GetTransform();
    panel_->TextAppUpdateTip = Text("TextAppUpdateTip", update);
    panel_->Btn_UpdateApp = SceneObject::Create<UIRect>("Btn_UpdateApp", update)->Add<engine::Button>();
    panel_->Btn_NotUpdateApp = SceneObject::Create<UIRect>("Btn_NotUpdateApp", update)->Add<engine::Button>();
    SceneObject* warning = SceneObject::Create<UIRect>("TF_ApkResVersionWarning", root);
    panel_->TF_ApkResVersionWarning = warning->GetTransform();
    panel_->Text_res_version_tip = Text("Text_res_version_tip", warning);
    mgr_->PanelAssetCheck = panel_;
  }
  void TearDown() override {
    EngineTest::TearDown();
    AssetsUpdateConfig::ResetForTests();
  }
  static engine::Text* Text(const char* name, SceneObject* parent) {
    return SceneObject::Create<UIRect>(name, parent)->Add<engine::Text>();
  }
  static void Click(engine::Button* button) { button->onClick.Invoke(); }
  float Bar() const { return panel_->BarValue(); }
  std::string Percent() const { return panel_->TextDownPercent->GetText(); }
  float CarX() const { return panel_->carAnim->Rect()->AnchoredPosition().x; }

  AssetsUpdateMgr* mgr_ = nullptr;
  Panel_AssetCheck* panel_ = nullptr;
  engine::Button* confirm_ = nullptr;
};

TEST_F(PanelTest, StartsEmptyWithTheCharacterRunning) {
  Frame();
  engine::SkeletonState* state = panel_->carAnim->Runtime().State();
  EXPECT_EQ(state->ClipName(0), "run");
  EXPECT_TRUE(state->GetCurrent(0)->loop);
  EXPECT_EQ(state->GetCurrent(1), nullptr);
  EXPECT_EQ(panel_->OriBarWidth, 500);
  EXPECT_FALSE(panel_->TextDownLoadInfo->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(panel_->TF_AppUpdate->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(panel_->Text_bad_net_tip->GetText(), "网络连接失败，请检查您的网络配置并尝试重新连接");
}

TEST_F(PanelTest, CheckingBarOnlyGrows) {
  Frame();
  mgr_->ResCheckProgress = 0.75f;
  Frame();
  // The checking stage fills only the first 0.6 of the bar: 0.75 x 0.6 = 0.45, which puts the
  // character at 225 of 500. The expected value repeats the float arithmetic so that exact
  // equality holds.
  EXPECT_EQ(Bar(), 0.75f * 0.6f);
  EXPECT_EQ(Percent(), "45%");
  EXPECT_EQ(CarX(), 0.75f * 0.6f * 500);
  EXPECT_EQ(panel_->TxtTip->GetText(), "正在检测资源...");
  // A progress of 0.5 would mean a bar of 0.3; the bar keeps 0.45 instead of moving back.
  mgr_->ResCheckProgress = 0.5f;
  Frame();
  EXPECT_EQ(Bar(), 0.75f * 0.6f);
  // With the failure flag set, progress no longer counts: 0.9 would give a bar of 0.54, but the
  // percentage stays at 45.
  mgr_->IsResVersionFileDownloadFailed = true;
  mgr_->ResCheckProgress = 0.9f;
  Frame();
  EXPECT_EQ(panel_->TxtTip->GetText(), "资源服务器异常！");
  EXPECT_EQ(panel_->TxtTip->color.g, 0);
  EXPECT_EQ(Percent(), "45%");
}

TEST_F(PanelTest, DownloadShowsAmountSpeedAndTimeLeftFromTheBar) {
  Frame();
  mgr_->State = "ResUpdate";
  // The amount follows the bar, not the transfer: at 0.75 the bar is 0.45, so 4.5 of 10 MiB is
  // shown and not 7.5.
  mgr_->NeedDownFilesBytes = 10LL * 1048576;
  mgr_->ResUpdateProgress = 0.75f;
  Frame(0.5);
  EXPECT_EQ(Percent(), "45%");
  EXPECT_TRUE(panel_->TextDownLoadInfo->GetSceneObject()->ActiveSelf());
  // Only the start is compared, because the speed and the time left after it depend on elapsed
  // time.
  EXPECT_EQ(panel_->TextDownLoadInfo->GetText().rfind("[4.5Mb/10.0Mb]，", 0), 0u) << panel_->TextDownLoadInfo->GetText();
  EXPECT_EQ(panel_->TxtTip->GetText(), "正在更新资源");
}

TEST_F(PanelTest, FinishingLoadsTheEntrySceneOnceAndSwitches) {
  // Spreads the load over several frames so that its progress can be watched before activation.
  engine::AsyncSceneLoads::SetLoadFrames(3);
  Frame();
  mgr_->State = "CheckResFinish";
  Frame();
  // The bar stands at 0.6 but the text says 61%, as 0.6f x 100 lies just above 60 and percentages
  // round up. The character is already at the full 500, not at 300.
  EXPECT_EQ(Bar(), 0.6f);
  EXPECT_EQ(Percent(), "61%");
  EXPECT_EQ(CarX(), 500);
  ASSERT_NE(panel_->aoSceneLoad, nullptr);
  // Kept to show later that the panel still holds this same operation and has not started a second
  // one.
  auto load = panel_->aoSceneLoad;
  // Loads advance before the components' frame step: the panel sees each value.
  while (load->Progress() < 0.9f) Frame();
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(Percent(), "96%");
  EXPECT_EQ(Bar(), 0.6f + 0.4f * 0.9f);
  Frame();  // activation
  EXPECT_EQ(Percent(), "100%");
  EXPECT_EQ(engine::AsyncSceneLoads::Pending(), 0u);
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(panel_->aoSceneLoad, load) << "the switch starts once";
  // 20 frames of 0.02 s make 0.4 s, enough to pass the pause with room to spare.
  Frames(20, 0.02);  // the 0.2 s pause
  EXPECT_EQ(engine::Scenes::Active().Name(), "GameEntry");
  EXPECT_FALSE(engine::Scenes::Find("AssetCheck").IsValid());
  EXPECT_NE(engine::Scenes::FindFirstActive("Entry"), nullptr);
}

TEST_F(PanelTest, UnreachableNetworkFreezesThePanelAndWarns) {
  Frame();
  engine::App::SetReachability(engine::NetworkReachability::NotReachable);
  Frame(1.0);
  // The stage changes only after the warning is up. Three frames later there is still no scene
  // load and no bar movement, so a frozen panel ignores the updater.
  mgr_->State = "CheckResFinish";
  Frames(3);
  SceneObject* tip = panel_->TF_BadNetTip->GetSceneObject();
  EXPECT_TRUE(tip->ActiveSelf());
  EXPECT_EQ(panel_->aoSceneLoad, nullptr);
  EXPECT_EQ(Bar(), 0);
  // Confirming only hides the tip. While the network stays unreachable, the next one-second step
  // brings it back.
  Click(confirm_);
  EXPECT_FALSE(tip->ActiveSelf());
  Frame(1.0);
  EXPECT_TRUE(tip->ActiveSelf()) << "shown again at the next test";
  // A carrier connection counts as reachable. The finish stage set during the freeze is not lost:
  // the frame that hides the tip also leaves a scene load started.
  engine::App::SetReachability(engine::NetworkReachability::ViaCarrier);
  Frame(1.0);
  EXPECT_FALSE(tip->ActiveSelf());
  EXPECT_NE(panel_->aoSceneLoad, nullptr);
}

TEST_F(PanelTest, DialogsOfferTheUpdateAndTheDeveloperWarning) {
  Frame();
  AssetsUpdateConfig::AppDownloadUrl = "https://store.example/app";
  int declined = 0, updated = 0;
  // The second argument runs on accepting and the third on declining.
  panel_->CheckAppVersion("5.3.5", [&] { ++updated; }, [&] { ++declined; });
  EXPECT_TRUE(panel_->TF_AppUpdate->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(panel_->TextAppUpdateTip->GetText(),
            "当前已更新到<color=green>5.3.5</color>版本，您的版本过低，为了更好的游戏体验，请前往商店更新！");
  // Accepting opens the address and calls back but leaves the dialog up, so a player who returns
  // without updating still faces it. Declining closes it.
  Click(panel_->Btn_UpdateApp.Get());
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(engine::App::OpenedURLs(), std::vector<std::string>{"https://store.example/app"});
  EXPECT_TRUE(panel_->TF_AppUpdate->GetSceneObject()->ActiveSelf());
  Click(panel_->Btn_NotUpdateApp.Get());
  EXPECT_EQ(declined, 1);
  EXPECT_FALSE(panel_->TF_AppUpdate->GetSceneObject()->ActiveSelf());

  // The expected version comes first and the one found second, while the text names them the other
  // way round: found in red, expected in green.
  panel_->ShowApkResCheckWarning("5.3.4", "5.3.3");
  EXPECT_TRUE(panel_->TF_ApkResVersionWarning->GetSceneObject()->ActiveSelf());
  EXPECT_NE(panel_->Text_res_version_tip->GetText().find(
                "<color=red>5.3.3</color> 而最新的随包资源版本应该为:<color=green>5.3.4</color>"),
            std::string::npos);
  EXPECT_NE(panel_->Text_res_version_tip->GetText().find("<color=black>\\quorvLibrary\\src\\main\\assets</color>"),
            std::string::npos);
}

}  // namespace
