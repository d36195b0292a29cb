#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boot/core.h"
#include "boot/framework_events.h"
#include "platform/engine/device_settings.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/event_dispatch.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/errors.h"
#include "runtime/extensions/quorv_extention.h"
#include "ui/buttons/button_ex.h"
#include "ui/buttons/button_long_press.h"
#include "ui/buttons/ui_button.h"
#include "ui/buttons/ui_button_repair.h"
#include "ui/ui_components.h"

namespace {

using engine::PointerButton;
using engine::PointerEvent;
using engine::SceneObject;
using engine::UIRect;

constexpr double kStep = 1.0 / 64;  // dyadic frames: the clocks' sums stay exact where they can

class ButtonExTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object_ = SceneObject::Create<UIRect>("btn");
    image_ = object_->Add<engine::Image>();
    button_ = object_->Add<ButtonEx>();
    button_->targetGraphic = image_;
    button_->m_OnClick.AddListener([this] { ++clicks_; });
  }
  SceneObject* object_ = nullptr;
  engine::Image* image_ = nullptr;
  ButtonEx* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ButtonExTest, ClicksOnlyWithThePrimaryButtonWhileInteractable) {
  struct Case {
    PointerButton button;
    bool interactable;
    int clicks;
  };
  const Case cases[] = {
      {PointerButton::Left, true, 1},   {PointerButton::Right, true, 0},   {PointerButton::Middle, true, 0},
      {PointerButton::Left, false, 0},  {PointerButton::Right, false, 0},  {PointerButton::Middle, false, 0},
  };
  for (const Case& c : cases) {
    clicks_ = 0;
    button_->SetInteractable(c.interactable);
    PointerEvent e;
    e.button = c.button;
    engine::EventDispatch::Run(object_, engine::EventTriggerType::PointerClick, e);
    EXPECT_EQ(clicks_, c.clicks) << static_cast<int>(c.button) << " " << c.interactable;
  }
  // A disabled control invokes nothing either.
  button_->SetInteractable(true);
  button_->SetEnabled(false);
  PointerEvent e;
  button_->OnPointerClick(e);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonExTest, SubmitShowsPressedAtOnceAndFadesBackAfterTheFadeDuration) {
  const engine::Color pressed = button_->colors.pressedColor;
  for (float fade : {0.0f, 0.1f}) {
    clicks_ = 0;
    button_->colors.fadeDuration = fade;
    Frame(kStep);
    ASSERT_EQ(image_->tint, engine::Color::White());
    engine::BaseEventData data;
    button_->OnSubmit(data);
    EXPECT_EQ(clicks_, 1);
    if (fade == 0) {
      // The state returns in the same frame.
      EXPECT_EQ(image_->tint, engine::Color::White());
      continue;
    }
    EXPECT_EQ(image_->tint, pressed);  // at once, not faded
    engine::FrameTime::SetTimeScale(0);  // the fade runs on unscaled time
    Frames(6, kStep);                    // 0.094 s: still waiting
    EXPECT_EQ(image_->tint, pressed);
    Frames(2, kStep);  // the wait ends; the fade back starts
    EXPECT_NE(image_->tint, pressed);
    Frames(8, kStep);
    EXPECT_EQ(image_->tint, engine::Color::White());
    engine::FrameTime::SetTimeScale(1);
  }
  // A submit on a control that is not interactable invokes nothing and shows nothing new.
  button_->SetInteractable(false);
  Frames(10, kStep);
  const engine::Color disabled = image_->tint;
  clicks_ = 0;
  engine::BaseEventData data;
  button_->OnSubmit(data);
  Frame(kStep);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(image_->tint, disabled);
}

TEST_F(ButtonExTest, GreyModeSwapsTheImageMaterialAndTellsTheListener) {
  auto grey = engine::Material::Create("grey");
  auto own = engine::Material::Create("own");
  image_->material = own;
  button_->grayMaterial = grey;
  button_->m_EnableImageGray = true;
  std::vector<std::string> told;
  button_->onImageGrayChange = [&](bool gray, engine::Material* m) {
    told.push_back(std::string(gray ? "grey " : "plain ") + (m ? m->Name() : "none"));
  };
  Frame(kStep);  // start
  EXPECT_TRUE(log().Contains("start m_EnableImageGray :True"));
  EXPECT_EQ(image_->material, grey);
  button_->SetIsImageGray(false);
  EXPECT_EQ(image_->material, nullptr);  // the default material, not the one it had before
  EXPECT_EQ(told, (std::vector<std::string>{"grey grey", "plain grey"}));
  // Without an image to grey, the set fails with a null-reference error.
  button_->targetGraphic = object_->Add<engine::Text>();
  EXPECT_THROW(button_->SetIsImageGray(true), runtime::NullReferenceError);
}

TEST_F(ButtonExTest, BuildersMakeUiObjects) {
  SceneObject* parent = ButtonEx::CreateUIElementRoot("panel", 300, 200);
  EXPECT_EQ(UIRect::Of(parent)->SizeDelta(), engine::Vector2(300, 200));
  parent->SetLayer(5);
  SceneObject* loose = ButtonEx::CreateUIObject("loose", nullptr);
  SceneObject* grand = SceneObject::Create("grand", loose);
  ButtonEx::SetParentAndAlign(loose, nullptr);  // no parent: nothing changes
  EXPECT_EQ(loose->Parent(), nullptr);
  EXPECT_EQ(loose->Layer(), 0);
  ButtonEx::SetParentAndAlign(loose, parent);
  EXPECT_EQ(loose->Parent(), parent);
  EXPECT_EQ(grand->Layer(), 5);

  SceneObject* label = ButtonEx::CreateUIText("label", "开始", parent);
  auto* text = label->Get<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "开始");
  EXPECT_EQ(text->color, ButtonEx::kTextColor);
  EXPECT_EQ(UIRect::Of(label)->Size(), engine::Vector2(300, 200));  // fills its parent

  SceneObject* canvas = ButtonEx::CreateNewUI();
  EXPECT_EQ(canvas->Name(), "Canvas");
  EXPECT_EQ(canvas->Layer(), 5);
  EXPECT_NE(canvas->Get<engine::CanvasScaler>(), nullptr);
  EXPECT_NE(canvas->Get<engine::UIRaycaster>(), nullptr);
  EXPECT_EQ(canvas->Get<engine::Canvas>()->renderMode, engine::CanvasMode::Overlay);
  EXPECT_EQ(ButtonEx::GetOrCreateCanvasGameObject(), nullptr);
  ButtonEx::CopyString("copied");
  EXPECT_EQ(engine::DeviceSettings::Clipboard(), "copied");
}

// The long press on a fixed clock: frames of 1/64 s, events stamped with the
// unscaled time at which they came.
class LongPressTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    press_ = SceneObject::Create<UIRect>("hold")->Add<ButtonLongPress>();
    Record(press_->onClick, "click");
    Record(press_->onPressStart, "start");
    Record(press_->onPress, "press");
    Record(press_->onPressEnd, "end");
    Record(press_->onDoubleClick, "double");
    Frame(kStep);  // the first-frame step; fixed steps from the next frame
  }
  void TearDown() override {
    engine::FrameTime::SetTimeScale(1);
    EngineTest::TearDown();
  }
  void Record(engine::UIEvent<>& e, std::string name) {
    e.AddListener([this, name] { heard_.push_back({name, static_cast<float>(engine::FrameTime::UnscaledTimeAsDouble())}); });
  }
  void Down() {
    PointerEvent e;
    press_->OnPointerDown(e);
    downAt_ = static_cast<float>(engine::FrameTime::UnscaledTimeAsDouble());
  }
  void Up() {
    PointerEvent e;
    press_->OnPointerUp(e);
  }
  void Hold(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& h : heard_) out.push_back(h.first);
    return out;
  }
  // Seconds after the press went down.
  std::vector<float> TimesOf(const std::string& name) const {
    std::vector<float> out;
    for (const auto& h : heard_) {
      if (h.first == name) out.push_back(h.second - downAt_);
    }
    return out;
  }

  ButtonLongPress* press_ = nullptr;
  std::vector<std::pair<std::string, float>> heard_;
  float downAt_ = 0;
};

TEST_F(LongPressTest, ATapClicksOnRelease) {
  Down();
  Hold(0.5);
  Up();
  EXPECT_EQ(Names(), std::vector<std::string>{"click"});
}

TEST_F(LongPressTest, AHeldPressStartsAfterOneSecondAndRepeatsOnGameTime) {
  Down();
  Hold(1.35);
  Up();
  const auto presses = TimesOf("press");
  ASSERT_EQ(TimesOf("start").size(), 1u);
  EXPECT_GT(TimesOf("start")[0], 1.0f);
  EXPECT_LT(TimesOf("start")[0], 1.05f);
  ASSERT_EQ(presses.size(), 3u);
  EXPECT_EQ(presses[0], TimesOf("start")[0]);  // the first repeat comes with the start
  // Five fixed steps of 0.02f sum to just under 0.1f, so a repeat takes six:
  // 0.12 s, seen on frames of 1/64 s.
  for (size_t i = 1; i < presses.size(); ++i) EXPECT_NEAR(presses[i] - presses[i - 1], 0.12, 0.016);
  EXPECT_EQ(Names().front(), "start");
  EXPECT_EQ(Names().back(), "end");  // the release ends it, without a click
  EXPECT_EQ(TimesOf("click").size(), 0u);
  EXPECT_FALSE(press_->IsPress());
}

TEST_F(LongPressTest, ResponseOnceGivesOneRepeat) {
  press_->responseOnceByPress = true;
  Down();
  Hold(2);
  Up();
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "press", "end"}));
}

TEST_F(LongPressTest, StopInsideThePressStartPreventsTheFirstRepeat) {
  press_->onPressStart.AddListener([this] { press_->StopPress(); });
  Down();
  Hold(1.5);
  EXPECT_EQ(Names(), std::vector<std::string>{"start"});
  EXPECT_FALSE(press_->IsPress());
  EXPECT_FALSE(press_->IsDown());
}

TEST_F(LongPressTest, ADragEndsThePressSilentlyAndEndPressReportsIt) {
  Down();
  Hold(1.2);
  PointerEvent drag;
  engine::EventDispatch::Run(press_->GetSceneObject(), engine::EventTriggerType::BeginDrag, drag);
  const size_t heard = heard_.size();
  Hold(0.5);
  EXPECT_EQ(heard_.size(), heard);  // no end, no more repeats
  EXPECT_EQ(TimesOf("end").size(), 0u);

  heard_.clear();
  Down();
  Hold(1.2);
  press_->EndPress();
  Hold(0.5);
  EXPECT_EQ(Names().back(), "end");
  EXPECT_EQ(TimesOf("end").size(), 1u);
  press_->EndPress();  // no press running: nothing
  EXPECT_EQ(TimesOf("end").size(), 1u);

  // The drag pass-through ends the presses through the hooks the widgets install.
  ui::RegisterComponents();
  heard_.clear();
  Down();
  Hold(1.2);
  SceneObject* cover = SceneObject::Create<UIRect>("cover", press_->GetSceneObject());
  engine::SceneObject::Create("events")->Add<engine::EventSystem>();
  PointerEvent handOver;
  handOver.pointerDrag = cover;
  QuorvExtention::PassBeginDragEvent(&handOver);
  EXPECT_EQ(TimesOf("end").size(), 1u);
  EXPECT_FALSE(press_->IsPress());
}

TEST_F(LongPressTest, HoldFollowsRealTimeAndRepeatsFollowGameTime) {
  engine::FrameTime::SetTimeScale(0.5f);
  Down();
  Hold(1.75);
  Up();
  const auto presses = TimesOf("press");
  ASSERT_EQ(TimesOf("start").size(), 1u);
  EXPECT_GT(TimesOf("start")[0], 1.0f);
  EXPECT_LT(TimesOf("start")[0], 1.09f);  // a fixed step comes every 0.04 s of real time
  ASSERT_GE(presses.size(), 3u);
  // Six fixed steps of game time, each 0.04 s of real time.
  for (size_t i = 1; i < presses.size(); ++i) EXPECT_NEAR(presses[i] - presses[i - 1], 0.24, 0.016);

  // At time scale 0 nothing steps.
  heard_.clear();
  engine::FrameTime::SetTimeScale(0);
  Down();
  Hold(2);
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(press_->DownTime(), 0);
}

TEST_F(LongPressTest, DoubleClickCountsScriptClicksInsideTheWindow) {
  press_->IsDoubleClick = true;
  PointerEvent e;
  // One click, then a hold past the window: no double click, no plain click.
  Down();
  press_->OnPointerClick(&e);
  Hold(0.75);
  Up();
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(press_->ClickTimes(), 0);
  // Two clicks: the window clock runs while held and ends in one double click.
  Down();
  press_->OnPointerClick(&e);
  Up();
  Hold(0.1);
  Down();
  press_->OnPointerClick(&e);
  Hold(0.75);
  Up();
  EXPECT_EQ(Names(), std::vector<std::string>{"double"});
  // A script click while a long press runs only ends it.
  press_->IsDoubleClick = false;
  Down();
  Hold(1.2);
  press_->IsDoubleClick = true;
  press_->OnPointerClick(&e);
  EXPECT_FALSE(press_->IsPress());
  EXPECT_EQ(press_->ClickTimes(), 0);
}

TEST_F(LongPressTest, DisablingEndsThePressSilently) {
  Down();
  Hold(1.2);
  ASSERT_TRUE(press_->IsPress());
  press_->SetEnabled(false);
  EXPECT_FALSE(press_->IsPress());
  EXPECT_FALSE(press_->IsDown());
  EXPECT_EQ(TimesOf("end").size(), 0u);
}

class RepairTest : public engine::testing::EngineTest {
 protected:
  // Enters the game after `enterAt` seconds; returns whether the restart button shows at 50 s.
  bool ShownAfterEntering(double enterAt) {
    SceneObject* panel = SceneObject::Create("panel");
    SceneObject* restart = SceneObject::Create("btn_restart", panel);
    panel->SetActive(false);
    auto* repair = panel->Add<UIButtonRepair>();
    repair->btn_restart = restart;
    panel->SetActive(true);  // created now: the 40 s wait starts
    Frame(0.25);
    EXPECT_FALSE(restart->ActiveSelf());  // hidden at start
    for (double t = 0.25; t < enterAt; t += 0.25) Frame(0.25);
    const bool shownBefore = restart->ActiveSelf();
    GameFramework::Core::Interface()->SendEvent(GameFramework::CoreSystem::GameEnteredTS{});
    EXPECT_TRUE(repair->IsEnteredGame());
    for (double t = enterAt; t < 50; t += 0.25) Frame(0.25);
    EXPECT_EQ(restart->ActiveSelf(), shownBefore);  // entering later changes nothing
    return restart->ActiveSelf();
  }
};

TEST_F(RepairTest, TheRestartButtonShowsOnlyWhenTheGameIsNotEnteredIn40Seconds) {
  EXPECT_FALSE(ShownAfterEntering(30));
  EXPECT_TRUE(ShownAfterEntering(45));  // shown at 40 s and stays
}

TEST_F(RepairTest, WithoutAButtonTheStartFailsWithALoggedError) {
  SceneObject::Create("panel")->Add<UIButtonRepair>();
  Frame(0.25);
  EXPECT_TRUE(log().Contains("has no btn_restart"));
}

class UIButtonTest : public engine::testing::EngineTest {};

TEST_F(UIButtonTest, WritesALogLineAfterEachHandling) {
  SceneObject::Create("events")->Add<engine::EventSystem>();
  auto* button = SceneObject::Create("dbg")->Add<UIButton>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  PointerEvent e;
  button->OnPointerClick(e);
  engine::BaseEventData data;
  button->OnSubmit(data);
  button->Select();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(log().Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"on Click", "OnPointerClick", "on Click", "OnSubmit", "select"}));
}

}  // namespace
