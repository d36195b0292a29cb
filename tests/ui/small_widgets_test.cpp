// The small widgets on the frame loop: following a world object, rolling
// numbers, named states over a loader the test completes, the localised
// image's load guard, the video controller, the forced layout pass, the
// input field's select events and the F12 screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boot/core.h"
#include "boot/framework_events.h"
#include "platform/engine/app.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/wall_clock.h"
#include "runtime/text/strict_int.h"
#include "scene/camera_mgr.h"
#include "scene/sorting/order_offset_dynamic.h"
#include "tests/ui/ui_input_support.h"
#include "ui/widgets/force_layout_content_size_filter.h"
#include "ui/widgets/image_ex.h"
#include "ui/widgets/input_field_listener.h"
#include "ui/widgets/number_text_component.h"
#include "ui/widgets/screen_shot.h"
#include "ui/widgets/state_control_active.h"
#include "ui/widgets/ui_follow_3d.h"
#include "ui/widgets/video_player_controller.h"

namespace {

using engine::SceneObject;
using engine::UIRect;
using engine::Vector2;
using engine::Vector3;

// Sets up one widget at a time, moves it on with direct calls and frames, and reads the result
// back from the scene, the log or the disk. FollowTest builds a pair of cameras whose sizes make
// the expected pixels easy to work out. StatesTest and ImageExTest replace a static loader hook
// with one that only records requests, so a test decides when and in which order loads finish.
// Those hooks, the event registration and the clock source outlive a single test, so the code that
// sets them also puts them back or clears them.
class SmallWidgetsTest : public uitest::UiInputTest {};

// --- UIFollow3D ---

class FollowTest : public SmallWidgetsTest {
 protected:
  // Both cameras must be in CameraMgr before the first frame, since the follower goes through
  // them. The scene camera shows 6 units over 600 pixels, so one world unit is 100 pixels. The
  // panel is centred on the screen and as large as it, so the label's anchored position is the
  // pixel offset from the screen centre.
  void SetUp() override {
    SmallWidgetsTest::SetUp();
    SceneObject* sceneCam = SceneObject::Create("sceneCamera");
    sceneCam->Transform()->SetPosition({0, 0, -10});
    auto* cam = sceneCam->Add<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3;  // 8 x 6 world units on the 800 x 600 screen
    SceneObject* uiCamObject = SceneObject::Create("uiCamera");
    uiCamObject->Transform()->SetPosition({400, 300, -10});
    auto* ui = uiCamObject->Add<engine::Camera>();
    ui->orthographic = true;
    ui->orthographicSize = 300;  // a world unit per pixel
    CameraMgr::GetInstance()->sceneCamera = cam;
    CameraMgr::GetInstance()->uiCamera = ui;
    SceneObject* panel = SceneObject::Create<UIRect>("panel");
    UIRect::Of(panel)->SetSizeDelta({800, 600});
    panel->Transform()->SetPosition({400, 300, 0});
    label = SceneObject::Create<UIRect>("plate", panel);
    follow = label->Add<UIFollow3D>();
    target = SceneObject::Create("hero");
    follow->followTarget = target->Transform();
  }
  Vector2 At() const { return UIRect::Of(label)->AnchoredPosition(); }
  SceneObject* label = nullptr;
  SceneObject* target = nullptr;
  UIFollow3D* follow = nullptr;
};

// Each row runs one frame and reads the label. For {-100, 1.5}: y is 1.5 * 100 = 150 pixels above
// the centre, while x is far outside and is held at 50 - 400 = -350. With side false, a target out
// of view is parked instead of held.
TEST_F(FollowTest, ViewTable) {
  struct Case {
    Vector3 at;
    bool side;
    Vector2 shown;
  };
  const Case cases[] = {
      {{0, 0, 0}, false, {0, 0}},
      {{4, 0, 0}, false, {400, 0}},        // viewport x = 1: the edge is in view
      {{4.1f, 0, 0}, false, UIFollow3D::kParked},
      {{0, 0, -20}, false, UIFollow3D::kParked},  // behind the camera
      {{100, 0, 0}, true, {350, 0}},       // held 50 pixels from the right edge
      {{-100, 1.5f, 0}, true, {-350, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.at.x));
    target->Transform()->SetPosition(c.at);
    follow->stopAtScreenSide = c.side;
    Frame();
    EXPECT_NEAR(At().x, c.shown.x, 0.01f);
    EXPECT_NEAR(At().y, c.shown.y, 0.01f);
  }
  // The offsets are in panel pixels, not world units: a target at the centre gives (0, 0), and the
  // label lands on exactly (5, -5).
  follow->offsetX = 5;
  follow->offsetY = -5;
  follow->stopAtScreenSide = false;
  target->Transform()->SetPosition({0, 0, 0});
  Frame();
  EXPECT_EQ(At(), (Vector2{5, -5}));
}

TEST_F(FollowTest, ALostTargetParksAndAMissingCameraSkipsTheFrame) {
  Frame();
  // With the camera in place, x = 1 would move the label to 100. Staying at 0 shows that a missing
  // camera leaves the last position alone, unlike a lost target, which parks the label.
  CameraMgr::GetInstance()->sceneCamera = nullptr;
  target->Transform()->SetPosition({1, 0, 0});
  Frame();
  EXPECT_EQ(At(), (Vector2{0, 0}));  // left where it was
  engine::Destroy(target);
  Frame();
  Frame();
  EXPECT_EQ(At(), UIFollow3D::kParked);
}

// --- NumberTextComponent ---

TEST(NumberParseTest, ParseTable) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // Accepted: surrounding white space, one sign, leading zeros and the full int32 range. Refused:
  // separators, inner spaces, a sign with no digits, and 2147483648, which is one more than
  // INT32_MAX. A refusal is nullopt, so it can't be confused with a parsed 0.
  const Case cases[] = {{" 7", 7},        {"+5", 5},    {"007", 7},  {"1,000", std::nullopt},
                        {"abc", std::nullopt}, {"2147483648", std::nullopt}, {"-2147483648", INT32_MIN},
                        {"\t-3\n", -3},  {"", std::nullopt}, {"+", std::nullopt}, {"4 2", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(text::ParseInt32(c.text), c.value) << c.text;
  EXPECT_EQ(NumberTextComponent::RollValue(2, 3, 0.5f), 2);  // 2.5: halves to even
  EXPECT_EQ(NumberTextComponent::RollValue(3, 4, 0.5f), 4);  // 3.5
  // The distance here is 4294967295, more than an int32 can hold, and a progress of 1 must still
  // land exactly on the end value.
  EXPECT_EQ(NumberTextComponent::RollValue(INT32_MIN, INT32_MAX, 1), INT32_MAX);
}

TEST_F(SmallWidgetsTest, NumbersRollToTheirTarget) {
  auto* n = Element("coins", {400, 300}, {100, 30}, nullptr, false)->Add<NumberTextComponent>();
  n->SetText("120");  // from an empty text: shown at once (not a number yet)
  Frame();
  EXPECT_EQ(n->GetText(), "120");
  n->SetText("100");
  // SetText has already made the first step when this value is read: 120 - 20/30 is 119.33, shown
  // as 119. After that one value is added per frame until the roll ends.
  std::vector<int> shown{std::stoi(n->GetText())};
  while (n->Rolling()) {
    Frame();
    shown.push_back(std::stoi(n->GetText()));
  }
  EXPECT_EQ(shown.front(), 119);  // the first step counts the starting frame
  EXPECT_EQ(shown.back(), 100);
  // Read backwards the values must ascend, so the roll from 120 to 100 never goes up on its way,
  // though repeated values are fine.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
  EXPECT_NEAR(static_cast<double>(shown.size()), 31, 1);  // 0.5 s at 60 frames a second
  // A new number mid-roll starts from the number shown.
  n->SetText("200");
  Frames(5);
  const int mid = std::stoi(n->GetText());
  n->SetText("0");
  // The new roll takes its first thirtieth at once, from the number on screen and not from the old
  // target 200. From 120, for example, it would show 120 - 120/30 = 116.
  EXPECT_EQ(std::stoi(n->GetText()), mid - mid / 30);
  // Texts that are not integers are shown as they are; letters to a number: at once.
  n->SetText("1,000");
  EXPECT_EQ(n->GetText(), "1,000");
  Frame();
  EXPECT_EQ(n->GetText(), "1,000");  // the roll was replaced
  n->SetText("abc");
  n->SetText("100");
  EXPECT_EQ(n->GetText(), "100");
  engine::Text* asText = n;  // any writer of the text goes through the component
  asText->SetText("160");
  EXPECT_TRUE(n->Rolling());
  // Forty frames are more than the thirty a half-second roll needs, so the target must be on
  // screen by now.
  Frames(40);
  EXPECT_EQ(n->GetText(), "160");
  // Without animation an integer text is still parsed and printed again, which is why the leading
  // zeros of 007 disappear.
  n->AnimationType = NumberTextComponent::NumberAnimation::Nothing;
  n->SetText("007");
  EXPECT_EQ(n->GetText(), "7");
}

// --- StateControlActive ---

class StatesTest : public SmallWidgetsTest {
 protected:
  // The recording loader keeps every completion and starts nothing. It returns the number of
  // requests so far, so ids count from 1 and the entry's loadId can be checked against them.
  void SetUp() override {
    SmallWidgetsTest::SetUp();
    StateActiveInfo::LoadAsync() = [this](const std::string& name, AssetLoadDelegate done) {
      requests.push_back(name);
      pending.push_back(std::move(done));
      return static_cast<int>(requests.size());
    };
    prefab = SceneObject::Create("prefab");
  }
  // The hook is static and the recording one captures this fixture, so it has to be replaced
  // before the fixture is gone.
  void TearDown() override {
    StateActiveInfo::LoadAsync() = [](const std::string& name, AssetLoadDelegate done) {
      return ResMgr::LoadAsync(name, std::move(done));
    };
    SmallWidgetsTest::TearDown();
  }
  // Completions stay in the list after use, so one can be called a second time. An index without a
  // request throws from at().
  void Complete(size_t i) { pending.at(i)(prefab, true); }
  std::vector<std::string> requests;
  std::vector<AssetLoadDelegate> pending;
  SceneObject* prefab = nullptr;
};

TEST_F(StatesTest, EntriesLoadOnceAndFollowTheirState) {
  SceneObject* holder = SceneObject::Create("holder");
  holder->Add<OrderOffsetDynamic>();
  auto* states = SceneObject::Create("states")->Add<StateControlActive>();
  // Two entries share one name, so a single OpenState asks for both. The last argument decides
  // what closing does: false keeps the instance and hides it, true destroys it, and then the next
  // open has to load it again.
  states->AddStateInfo("shop", "ui/shop", holder->Transform(), false);
  states->AddStateInfo("shop", "ui/shop_bg", holder->Transform(), true);
  states->AddStateInfo("bag", "ui/bag", nullptr, false);
  states->OpenState("shop");
  states->OpenState("shop");  // a request is pending: not asked again
  // The requested name is the entry's path with .prefab added. The bag entry isn't in the list,
  // because its state was never opened.
  EXPECT_EQ(requests, (std::vector<std::string>{"ui/shop.prefab", "ui/shop_bg.prefab"}));
  EXPECT_EQ(states->states[0]->loadId, 1);
  Complete(0);
  SceneObject* shop = states->states[0]->obj.Get();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->ActiveSelf());
  EXPECT_EQ(shop->Parent(), holder);
  // While the request was pending loadId held the loader's id 1; -1 marks it as finished.
  EXPECT_EQ(states->states[0]->loadId, -1);
  states->CloseState("shop");
  EXPECT_FALSE(shop->ActiveSelf());  // hidden
  Complete(1);                       // completes after its state went off: honoured
  EXPECT_EQ(states->states[1]->obj.Get(), nullptr);
  // Only the background is requested again. The shop instance was merely hidden, so it is shown at
  // once without a load.
  states->OpenState("shop");
  EXPECT_TRUE(shop->ActiveSelf());
  EXPECT_EQ(requests.size(), 3u);  // the destroyed one asks again
  Complete(2);
  SceneObject* bg = states->states[1]->obj.Get();
  ASSERT_NE(bg, nullptr);
  states->CloseState("shop");
  Frame();
  EXPECT_EQ(states->states[1]->obj.Get(), nullptr);  // destroyed on off
  // A state name with no entries is ignored: no request and no error.
  states->OpenState("nothing");
  EXPECT_EQ(requests.size(), 3u);
  pending[0](nullptr, false);  // a failed completion changes nothing
  engine::Destroy(states->GetSceneObject());
  Frame();
}

// The recording loader isn't installed here. Opening a state then leaves the entry without an
// object and with loadId 0, even after three frames.
TEST_F(SmallWidgetsTest, StatesThroughTheOlderFacadeNeverLoad) {
  auto* states = SceneObject::Create("states")->Add<StateControlActive>();
  states->AddStateInfo("shop", "ui/shop", nullptr, false);
  states->OpenState("shop");
  Frames(3);
  EXPECT_EQ(states->states[0]->obj.Get(), nullptr);
  EXPECT_EQ(states->states[0]->loadId, 0);
}

// --- ImageEx ---

class ImageExTest : public SmallWidgetsTest {
 protected:
  void SetUp() override {
    SmallWidgetsTest::SetUp();
    ImageEx::SpriteLoader() = [this](engine::Image* image, const std::string& name, ImageEx::SpriteDone done) {
      asked.push_back(name);
      // The load runs after the loader call has returned, so the closure copies the name and the
      // callback instead of keeping references to the arguments.
      loads.push_back([image, name, done] {
        auto sprite = engine::Sprite::Create(name, Vector2{4, 4});
        image->sprite = sprite;  // the loader sets the sprite, then calls back
        done(sprite);
      });
    };
  }
  // The loader captures this fixture, so the static hook is cleared before the fixture goes away.
  void TearDown() override {
    ImageEx::SpriteLoader() = nullptr;
    SmallWidgetsTest::TearDown();
  }
  std::vector<std::string> asked;
  std::vector<std::function<void()>> loads;
};

TEST_F(ImageExTest, ANewerNameSupersedesAndStaleCompletionsAreIgnored) {
  auto* image = Element("flag", {400, 300}, {50, 50}, nullptr, false)->Add<ImageEx>();
  image->ResetSprite("");  // nothing for an empty name
  EXPECT_TRUE(asked.empty());
  image->ResetSprite("flag_en");
  image->ResetSprite("flag_en");  // that load is under way
  image->ResetSprite("flag_fr");  // supersedes it
  EXPECT_EQ(asked, (std::vector<std::string>{"flag_en", "flag_fr"}));
  // The newer load finishes first and the older one after it. The name has to stay flag_fr both
  // times, so the order of completion doesn't matter, only the order of the requests.
  loads[1]();
  EXPECT_EQ(image->SpriteName(), "flag_fr");
  // IsLoaded reads false after a completed load, so don't take it as a sign that a sprite is
  // present.
  EXPECT_FALSE(image->IsLoaded);
  loads[0]();  // stale
  EXPECT_EQ(image->SpriteName(), "flag_fr");
  // A load that never completes does not block later names once the image is re-enabled.
  image->ResetSprite("flag_de");
  // flag_de is never completed. Disabling the image resets the flag by itself, and flag_it is then
  // asked for while the image is still disabled.
  image->SetEnabled(false);
  EXPECT_FALSE(image->IsLoaded);
  image->ResetSprite("flag_it");
  EXPECT_EQ(asked.back(), "flag_it");
}

// --- VideoPlayerController ---

TEST_F(SmallWidgetsTest, VideoPlaysAnExistingFileIntoThePanel) {
  // Only the file's existence matters to this test, so a few bytes of text stand in for a video.
  const std::string file = (std::filesystem::temp_directory_path() / "tavrin_intro_video.mp4").string();
  { std::ofstream(file) << "not decoded"; }
  SceneObject* o = Element("video", {400, 300}, {160, 90}, nullptr, false);
  auto* panel = o->Add<engine::RawImage>();
  auto* video = o->Add<VideoPlayerController>();
  // A missing file is logged and leaves isplay false, yet the player component is still added to
  // the object.
  video->PlayVideo("/no/such/video.mp4");
  EXPECT_TRUE(log().Contains("视频不存在"));
  EXPECT_FALSE(video->isplay);
  ASSERT_NE(video->player.Get(), nullptr);  // added when missing
  EXPECT_FALSE(video->player->IsPlaying());
  video->PlayVideo(file);
  // The panel gets its texture on the frame loop, so a frame has to pass between the call and each
  // texture check.
  Frame();
  EXPECT_EQ(video->player->url, file);
  EXPECT_NE(panel->texture.Get(), nullptr);
  video->StopVideo();  // copying goes on: the stopped player has no texture
  Frame();
  EXPECT_EQ(panel->texture.Get(), nullptr);
  video->PlayVideo(file);
  video->PauseVideo();
  Frame();
  EXPECT_FALSE(video->isplay);
  EXPECT_TRUE(video->player->IsPaused());
  std::filesystem::remove(file);
}

// --- ForceLayoutContentSizeFilter, InputFieldListener ---

TEST_F(SmallWidgetsTest, ForcedLayoutSizesEveryFitterUnderTheTop) {
  SceneObject* top = Element("top", {400, 300}, {100, 100}, nullptr, false);
  auto* topFitter = top->Add<engine::ContentSizeFitter>();
  SceneObject* inner = Element("inner", {400, 300}, {10, 10}, top, false);
  auto* fitter = inner->Add<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
  inner->Add<engine::Image>()->sprite = engine::Sprite::Create("wide", Vector2{64, 16});
  SceneObject* hidden = Element("hidden", {400, 300}, {10, 10}, top, false);
  hidden->Add<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
  hidden->SetActive(false);  // collected too; an inactive rectangle is not laid out
  auto* force = top->Add<ForceLayoutContentSizeFilter>();
  force->topContentSizeFilter = topFitter;
  // No frame runs before the check, so the width has to come from this call itself: inner goes
  // from 10 to 64, the width of its sprite.
  force->ForceLayout();
  EXPECT_FLOAT_EQ(UIRect::Of(inner)->Size().x, 64);
}

TEST_F(SmallWidgetsTest, InputFieldListenerTellsOfEditingClicksAndDeselection) {
  std::vector<std::string> heard;
  // The handler writes to a local vector by reference, so it must be unregistered before the test
  // returns.
  auto unregister = GameFramework::Core::Interface()->RegisterEvent<InputFieldSelectEvent>(
      [&](const InputFieldSelectEvent& e) { heard.push_back(e.bSelect ? "select" : "deselect"); });
  SceneObject* o = Element("name", {400, 300}, {200, 40});
  o->Add<engine::InputField>();
  auto* listener = o->Add<InputFieldListener>();
  int triggerClicks = 0;
  // This entry is added before the first frame. The count of 0 at the end shows that it no longer
  // receives clicks once the listener has set up its own.
  listener->AddEntry(engine::EventTriggerType::PointerClick, [&](engine::BaseEventData&) { ++triggerClicks; });
  Element("elsewhere", {100, 100}, {50, 50});
  Frame();
  Tap({400, 300});  // the press selects and starts editing; the click then tells
  Tap({100, 100});
  EXPECT_EQ(heard, (std::vector<std::string>{"select", "deselect"}));
  EXPECT_EQ(triggerClicks, 0);  // replaced
  unregister.UnRegister();
  GameFramework::Core::ResetForTests();
}

// --- ScreenShot ---

TEST_F(SmallWidgetsTest, ScreenshotsAreNamedByTheLocalClock) {
  // Each field has a fixed width, with four digits for the milliseconds: 2026 03 02 09 05 03 0007.
  // Names therefore sort in time order.
  EXPECT_EQ(Utils::ScreenShot::FileName("/shots", {2026, 3, 2, 9, 5, 3, 7}), "/shots/202603020905030007.png");
  const auto data = std::filesystem::temp_directory_path() / "tavrin_shot_data" / "Data";
  // Files left by an earlier run would spoil the count below, so the folder is emptied first.
  std::filesystem::remove_all(data.parent_path());
  engine::App::SetDataPath(data.string());
  engine::WallClock::SetSource([] { return int64_t{1772442303007}; });  // 2026-03-02 09:05:03.007 UTC
  SceneObject::Create("shooter")->Add<Utils::ScreenShot>();
  engine::Input::SetKey("F12", true);
  Frame();
  // The second frame runs with the key up, and the count of one file shows that a press gives a
  // single picture.
  engine::Input::SetKey("F12", false);
  Frame();
  const auto folder = data.string() + "/../ScreenShot";
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  int files = 0;
  for (const auto& f : std::filesystem::directory_iterator(folder)) {
    ++files;
    EXPECT_EQ(f.path().extension(), ".png");
    // Only the length is compared, since the digits depend on the time zone of the machine running
    // the test.
    EXPECT_EQ(f.path().filename().string().size(), std::string("202603020905030007.png").size());
  }
  EXPECT_EQ(files, 1);
  engine::WallClock::SetSource(nullptr);
  std::filesystem::remove_all(data.parent_path());
}

}  // namespace
