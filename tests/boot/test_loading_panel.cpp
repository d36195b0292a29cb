// The loading and download-confirmation panel: sizes in megabytes, the
// language's font, logo and texts, the confirmation and its one download over
// loopback, the progress bar, the closing bar's phases on scaled time and the
// finish callback, and the failures that leave the road running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/framework_events.h"
#include "boot/panel_loading_hotupdate.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/ui/pointer_input.h"
#include "tests/boot/boot_fixture.h"
#include "tests/boot/loading_panel_fixture.h"
#include "tests/boot/road_fixture.h"
#include "ui/language_manager.h"

namespace boot_test {
namespace {

using namespace loading_panel_test;
using GameFramework::Core;
using GameFramework::CoreSystem::GameStart;
using GameFramework::CoreSystem::HotUpdatePrepared;
using GameFramework::CoreSystem::PatchOperationDownloadProgress;
using L = LanguageIndex;
using P = Panel_LoadingHotupdate;

TEST(LoadingPanelText, MegabytesHaveTheirDecimalsWithHalvesAwayFromZero) {
  struct Case {
    int64_t bytes;
    int decimals;
    const char* text;
  } cases[] = {
      {1536 * 1024, 2, "1.50Mb"},   // the confirmation of a 1536 KiB download
      {131072, 2, "0.13Mb"},        // 0.125: a half goes up, not to even
      {262144, 1, "0.3Mb"},         // 0.25
      {1258291, 1, "1.2Mb"},
      {0, 2, "0.00Mb"},
      {int64_t{5} << 30, 1, "5120.0Mb"},  // past 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(P::MbText(c.bytes, c.decimals), c.text) << c.bytes;
  EXPECT_EQ(P::ProgressMarkerText(1258291, 3145728), "1.2Mb/3.0Mb/");
}

// A panel beside a framework root, without the start-up road: the tests send
// the road's events themselves.
class LoadingPanelTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    AddBuiltins();
  }
  void TearDown() override {
    BootTest::TearDown();
    engine::BuiltinResources::ResetForTests();
  }
  // The language manager is created first and told the language, then the panel.
  PanelParts PanelIn(L language, int fontCount = 3) {
    LanguageManager::GetInstance()->curLanguage = language;
    return BuildPanel(fontCount);
  }
};

TEST_F(LoadingPanelTest, CreationTakesTheLanguagesFontLogoAndTexts) {
  struct Row {
    L language;
    int logo, font;
    const char* title;
  } rows[] = {
      {L::Chinese_Simplified, 0, 0, "title 0"},
      {L::Chinese_Traditional, 1, 1, "title 1"},
      {L::English, 2, 0, "title 2"},
      {L::Thai, 2, 2, "title 3"},
      {L::Korean, 2, 0, "title 4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(LanguageName(row.language));
    engine::ResetForTests();
    AddBuiltins();
    PanelParts p = PanelIn(row.language);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.logos[i]->ActiveSelf(), i == row.logo) << i;
    for (engine::Text* text : {p.panel->LoadingText.Get(), p.panel->txtUID.Get(), p.panel->txtVersion.Get(), p.tip,
                               p.title, p.panel->txtExit.Get(), p.panel->txtStart.Get()}) {
      EXPECT_EQ(text->font, p.fonts[row.font]) << text->GetSceneObject()->Name();
    }
    EXPECT_EQ(p.title->GetText(), row.title);
    EXPECT_EQ(p.panel->txtStart->GetText(), "sure " + std::to_string(static_cast<int>(row.language)));
    EXPECT_EQ(p.panel->txtExit->GetText(), "quit " + std::to_string(static_cast<int>(row.language)));
    EXPECT_EQ(p.panel->CurrentInScriptLanguage.loadingProgress, "Got %s");
  }
}

TEST_F(LoadingPanelTest, CreationWithoutARecordOrFontsEndsWithAnErrorAndNoTexts) {
  PanelParts p = PanelIn(L::French);  // no record 10
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "the language French has no record"));
  EXPECT_EQ(p.fonts[0], p.title->font);  // the fonts come first
  EXPECT_TRUE(p.logos[2]->ActiveSelf());
  EXPECT_EQ(p.title->GetText(), "");

  engine::ResetForTests();
  AddBuiltins();
  log().Clear();
  PanelParts none = PanelIn(L::English, 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "FontList has no element 0"));
  EXPECT_EQ(none.title->GetText(), "");
  EXPECT_FALSE(none.logos[2]->ActiveSelf());
}

TEST_F(LoadingPanelTest, ClosingBarRunsOnScaledTimeThenCallsOnFinishOnce) {
  PanelParts p = PanelIn(L::English);
  Frame();  // the start step: the dialog hidden, the handlers registered
  EXPECT_FALSE(p.dialog->ActiveSelf());
  EXPECT_FLOAT_EQ(p.panel->_oriBarWidth, 600);
  int finished = 0;
  p.panel->onFinish = [&] { ++finished; };
  p.front->SetFillAmount(0.7f);  // where a download left it
  p.marker->SetAnchoredPosition({420, 0});

  Core::Interface()->SendEvent(GameStart{});
  EXPECT_TRUE(p.panel->_startFakeLoading);
  EXPECT_FLOAT_EQ(p.front->FillAmount(), 0);  // the one place the bar goes back
  EXPECT_FLOAT_EQ(p.MarkerX(), 0);

  // Dyadic steps keep the sums exact at the boundaries.
  constexpr double kStep = 1.0 / 64;
  struct Stop {
    int frames;  // since GameStart
    const char* text;
    float fill;
    int finished;
  } stops[] = {
      {1, "net", 1.0f / 96, 0},     {31, "net", 31.0f / 96, 0},   {32, "login", 32.0f / 96, 0},
      {48, "login", 0.5f, 0},       {63, "login", 63.0f / 96, 0}, {64, "scene", 64.0f / 96, 0},
      {96, "scene", 1.0f, 0},       // 1.5 s exactly: not yet past
      {97, "scene", 1.0f, 1},       // the first frame after 1.5 s
      {200, "scene", 1.0f, 1},
  };
  int done = 0;
  for (const Stop& s : stops) {
    Frames(s.frames - done, kStep);
    done = s.frames;
    SCOPED_TRACE(s.frames);
    EXPECT_EQ(p.loading->GetText(), s.text);
    EXPECT_FLOAT_EQ(p.front->FillAmount(), s.fill);
    EXPECT_FLOAT_EQ(p.MarkerX(), s.fill * 600);
    EXPECT_EQ(finished, s.finished);
  }
  EXPECT_FALSE(p.panel->_startFakeLoading);
  Core::Interface()->SendEvent(GameStart{});  // runs once
  EXPECT_FLOAT_EQ(p.front->FillAmount(), 1);
  EXPECT_FALSE(p.panel->_startFakeLoading);
}

TEST_F(LoadingPanelTest, APausedGameFreezesTheClosingBar) {
  PanelParts p = PanelIn(L::English);
  Frame();
  bool finished = false;
  p.panel->onFinish = [&] { finished = true; };
  Core::Interface()->SendEvent(GameStart{});
  Frames(40, 1.0 / 64);
  engine::FrameTime::SetTimeScale(0);
  Frames(200, 1.0 / 64);
  EXPECT_FLOAT_EQ(p.front->FillAmount(), 40.0f / 96);
  EXPECT_EQ(p.loading->GetText(), "login");
  EXPECT_FALSE(finished);
  engine::FrameTime::SetTimeScale(1);
  Frames(57, 1.0 / 64);
  EXPECT_TRUE(finished);
}

TEST_F(LoadingPanelTest, WithoutAFinishCallbackTheBarStaysFull) {
  PanelParts p = PanelIn(L::English);
  Frame();
  Core::Interface()->SendEvent(GameStart{});
  Frames(120, 1.0 / 64);
  EXPECT_FALSE(p.panel->_startFakeLoading);
  EXPECT_FLOAT_EQ(p.front->FillAmount(), 1);
  EXPECT_EQ(p.loading->GetText(), "scene");
}

// The panel on the start-up road over loopback.
class LoadingPanelRoadTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    AddBuiltins();
  }
  void TearDown() override {
    RoadTest::TearDown();
    engine::BuiltinResources::ResetForTests();
  }
  PanelParts StartWithPanel() {
    StartGame();
    LanguageManager::GetInstance()->curLanguage = L::English;
    PanelParts p = BuildPanel();
    Frame();
    return p;
  }
  void Tap(engine::Vector2 at) {
    engine::PointerInput::Down(engine::kMouseLeftId, at);
    engine::PointerInput::Up(engine::kMouseLeftId, at);
    Frame();
  }
};

TEST_F(LoadingPanelRoadTest, ConfirmStartsOneDownloadWithProgressThenTheClosingBar) {
  PanelParts p = StartWithPanel();
  ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
  auto downloader = AssetSystem()->HotFileDownloader();
  const int64_t total = downloader->TotalDownloadBytes();
  ASSERT_GT(total, 0);
  EXPECT_TRUE(p.dialog->ActiveSelf());
  EXPECT_EQ(p.tip->GetText(), "Fetch " + P::MbText(total, 2) + "?");
  EXPECT_FALSE(downloader->IsBegun());
  Frames(30);
  EXPECT_FALSE(downloader->IsBegun());  // the road waits on the player

  // What the bar shows on each progress report and when the game starts
  // (these handlers run after the panel's).
  std::vector<float> fills;
  float fillAtStart = -1, markerAtStart = -1;
  std::string lineAtStart;
  Tap(p.StartCentre());
  EXPECT_FALSE(p.dialog->ActiveSelf());
  EXPECT_TRUE(downloader->IsBegun());
  auto* root = Core::Interface();
  root->RegisterEvent<PatchOperationDownloadProgress>(
      [&](const PatchOperationDownloadProgress&) { fills.push_back(p.front->FillAmount()); });
  root->RegisterEvent<GameStart>([&](const GameStart&) {
    fillAtStart = p.front->FillAmount();
    markerAtStart = p.MarkerX();
    lineAtStart = p.loading->GetText();
  });
  Tap(p.StartCentre());  // the dialog is gone: the press meets nothing

  ASSERT_TRUE(FramesUntil([&] { return Saw("GameStart"); }));
  for (const auto& bundle : built_.manifest.bundles) EXPECT_EQ(server_->RequestCount(ServedPath(bundle.file)), 1u);
  ASSERT_FALSE(fills.empty());
  for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);  // never back
  EXPECT_FLOAT_EQ(fills.back(), 1);
  EXPECT_EQ(lineAtStart, "Got " + P::ProgressMarkerText(total, total));
  EXPECT_FLOAT_EQ(fillAtStart, 0);  // the closing bar starts from empty
  EXPECT_FLOAT_EQ(markerAtStart, 0);

  bool finished = false;
  p.panel->onFinish = [&] { finished = true; };
  Frames(89);  // 89/60 s: short of 1.5 s
  EXPECT_FALSE(finished);
  Frames(2);
  EXPECT_TRUE(finished);
  EXPECT_EQ(p.loading->GetText(), "scene");
}

TEST_F(LoadingPanelRoadTest, TheQuitButtonQuitsWithoutDownloading) {
  PanelParts p = StartWithPanel();
  ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
  engine::Vector3 at = p.exit->GetSceneObject()->Transform()->Position();
  Tap({at.x, at.y});
  EXPECT_TRUE(engine::App::QuitRequested());
  EXPECT_FALSE(AssetSystem()->HotFileDownloader()->IsBegun());
}

TEST_F(LoadingPanelRoadTest, NothingToDownloadRunsTheClosingBarWithoutTheDialog) {
  pack::WritePackage(built_, root_ / "streaming" / "brava" / kPackage);
  PanelParts p = StartWithPanel();
  ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
  EXPECT_EQ(events_, (std::vector<std::string>{"BravaPackageInit", "GameStart", "HotUpdatePrepared"}));
  EXPECT_FALSE(p.dialog->ActiveSelf());
  EXPECT_TRUE(p.panel->bStartLoading);
  EXPECT_EQ(p.start->onClick.Count(), 0);
}

// More markers than values: the dialog shows, its text stays, no button
// listens, and the error is logged while the road carries on.
TEST_F(LoadingPanelRoadTest, AConfirmationTemplateWithTooManyMarkersLeavesTheButtonsUnset) {
  AddBuiltins("Fetch %s of %s?");
  PanelParts p = StartWithPanel();
  p.tip->SetText("as the scene had it");
  ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
  EXPECT_TRUE(p.dialog->ActiveSelf());
  EXPECT_EQ(p.tip->GetText(), "as the scene had it");
  EXPECT_EQ(p.start->onClick.Count(), 0);
  EXPECT_EQ(p.exit->onClick.Count(), 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "Not enough values provided for format string."));
}

}  // namespace
}  // namespace boot_test
