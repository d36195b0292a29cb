// Selectables and buttons driven by injected pointer input: their states,
// colour fades on unscaled time, sprite swaps, submits, and the authored
// (persistent) listeners of their events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_components.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_actions.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_input.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

// A power of two, so frame times add up without rounding: eight steps are exactly 0.125 s, the
// fade length used by the timed tests.
constexpr double kStep = 1.0 / 64;

// Each test gets a fresh 800 by 600 screen with one 200 by 100 button on a canvas. The tests count
// on (400, 300) hitting that button and (50, 50) missing it, so a change to the layout here must
// keep both true.
class SelectableTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(800, 600);
    SceneObject* canvas = SceneObject::Create<UIRect>("canvas");
    canvas->Add<Canvas>();
    canvas->Add<UIRaycaster>();
    events_ = SceneObject::Create("events")->Add<EventSystem>();
    SceneObject* o = SceneObject::Create<UIRect>("button", canvas);
    UIRect::Of(o)->SetSizeDelta({200, 100});
    image_ = o->Add<Image>();
    button_ = o->Add<Button>();
    button_->targetGraphic = image_;
    button_->colors.fadeDuration = 0;  // states show at once unless a test fades
    // The lambda captures the fixture, so it counts into clicks_ for as long as the test runs.
    button_->onClick.AddListener([this] { ++clicks_; });
  }
  // Injecting only queues the input; the frame that follows lets the event system act on it. Each
  // call therefore also moves time on by one kStep, which the fade test has to count.
  void Pointer(PointerAction action, Vector2 at) {
    PointerInput::Inject({kMouseLeftId, action, at});
    Frame(kStep);
  }

  EventSystem* events_ = nullptr;
  Image* image_ = nullptr;
  Button* button_ = nullptr;
  int clicks_ = 0;
};

// The table is one continuous story, not independent cases: each step starts from the state the
// previous one left. Selected after moving off, for example, depends on the press and release just
// before it.
TEST_F(SelectableTest, PointerAndSelectionDecideTheState) {
  const Vector2 on{400, 300}, off{50, 50};
  struct Step {
    PointerAction action;
    Vector2 at;
    SelectionState state;
  };
  const Step steps[] = {
      {PointerAction::Move, off, SelectionState::Normal},
      {PointerAction::Move, on, SelectionState::Highlighted},
      {PointerAction::Down, on, SelectionState::Pressed},
      {PointerAction::Up, on, SelectionState::Selected},  // a press selects it
      {PointerAction::Move, off, SelectionState::Selected},
      {PointerAction::Down, off, SelectionState::Normal},  // pressing elsewhere deselects
      {PointerAction::Up, off, SelectionState::Normal},
  };
  for (const Step& s : steps) {
    Pointer(s.action, s.at);
    EXPECT_EQ(button_->CurrentSelectionState(), s.state) << static_cast<int>(s.action);
    // With a fade of 0 the tint must equal the state's colour after a single frame, so the exact
    // comparison holds.
    EXPECT_EQ(image_->tint, button_->colors.Of(s.state));
  }
  // The table holds two presses but only one lies on the button, hence one click.
  EXPECT_EQ(clicks_, 1);
  // The state and the tint are checked with no frame in between, so the change must take effect
  // inside the call.
  button_->SetInteractable(false);
  EXPECT_EQ(button_->CurrentSelectionState(), SelectionState::Disabled);
  EXPECT_EQ(image_->tint, button_->colors.disabledColor);
  // A full press and release on the disabled button: the count must stay at 1 from the earlier
  // click, and the press must not select it either.
  Pointer(PointerAction::Down, on);
  Pointer(PointerAction::Up, on);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(events_->SelectedObject(), nullptr);  // a control that is not interactable is not selected
}

// The fade lasts 0.125 s, which is eight frames of 1/64 s. The checks fall after 1, 4 and 8
// frames, at 1/8, 1/2 and all of the way. Exact colour comparison works only because these
// fractions carry no rounding.
TEST_F(SelectableTest, TheColourTintFadesOnUnscaledTime) {
  button_->colors.fadeDuration = 0.125f;
  button_->colors.colorMultiplier = 1;
  // With scaled time frozen, any progress of the fade must come from unscaled time.
  FrameTime::SetTimeScale(0);
  Pointer(PointerAction::Move, {400, 300});  // highlighted: the fade starts, one frame in
  const Color from = Color::White(), to = button_->colors.highlightedColor;
  EXPECT_TRUE(button_->IsFading());
  EXPECT_EQ(image_->tint, Color::Lerp(from, to, 0.125f));
  // Three more frames after the one inside Pointer make four of eight, so the blend is at 0.5.
  Frames(3, kStep);
  EXPECT_EQ(image_->tint, Color::Lerp(from, to, 0.5f));
  Frames(4, kStep);
  EXPECT_EQ(image_->tint, to);
  EXPECT_FALSE(button_->IsFading());
  // Disabling shows normal at once.
  button_->SetEnabled(false);
  // No frame has run since the button was disabled and fadeDuration is still 0.125, so the normal
  // colour has to be set directly and not faded to.
  EXPECT_EQ(image_->tint, button_->colors.normalColor);
  FrameTime::SetTimeScale(1);
}

// Only the pressed state has a sprite. Highlighted and selected have none and must fall back to
// the image's own, which also shows that the swap does not lose the original.
TEST_F(SelectableTest, SpriteSwapShowsEachStatesSprite) {
  auto own = Sprite::Create("own", Vector2{10, 10});
  auto pressed = Sprite::Create("pressed", Vector2{10, 10});
  image_->sprite = own;
  button_->transition = SelectableTransition::SpriteSwap;
  button_->spriteState.pressedSprite = pressed;
  Pointer(PointerAction::Move, {400, 300});
  EXPECT_EQ(image_->sprite, own);  // no highlighted sprite: its own
  Pointer(PointerAction::Down, {400, 300});
  EXPECT_EQ(image_->sprite, pressed);
  // Releasing leaves the button selected, a state without a sprite, so the original must come
  // back.
  Pointer(PointerAction::Up, {400, 300});
  EXPECT_EQ(image_->sprite, own);
  EXPECT_EQ(image_->tint, Color::White());  // no tint in this mode
  // Animation: the state's trigger plays as a clip of the object's legacy animation.
  auto* animation = button_->GetSceneObject()->Add<LegacyAnimation>();
  // The clip's name has to match the trigger of the pressed state, since that is how the
  // transition finds it.
  animation->AddClip("Pressed", 1);
  button_->transition = SelectableTransition::Animation;
  Pointer(PointerAction::Down, {400, 300});
  EXPECT_TRUE(animation->IsPlaying("Pressed"));
}

// A submit has no release to end the press, so the button shows the pressed colour for one fade
// duration and then returns to selected by itself.
TEST_F(SelectableTest, SubmitPressesTheSelectedButton) {
  button_->colors.fadeDuration = 0.125f;
  // Submit carries no position; it acts on the selected object, so the button must be selected
  // first.
  button_->Select();
  PointerInput::Submit();
  // The click arrives within the submit itself, before any frame has run.
  EXPECT_EQ(clicks_, 1);
  EXPECT_TRUE(button_->IsFading());  // toward the pressed colour
  Frames(8, kStep);  // the fade's duration: pressed, and the wait ends
  EXPECT_EQ(image_->tint, button_->colors.pressedColor);
  // Eight frames would cover the fade back; twelve leave a margin of four for the moment the wait
  // ends.
  Frames(12, kStep);  // the fade back to selected
  EXPECT_EQ(image_->tint, button_->colors.selectedColor);
}

// A holder of a named action, for authored listeners.
class Counter : public Component {
 public:
  // It asks for no step callbacks, so the two counters change only when a listener calls Bump or
  // Add.
  Counter() : Component(StepMask::None) {}
  int count = 0;
  int added = 0;
  void Bump() { ++count; }
  void Add(int n) { added += n; }
};

// Two clones come from one template and only the second is clicked, so a listener still bound to
// the other copy, or to the template, would show up in the wrong counter.
TEST_F(SelectableTest, AuthoredListenersRunFirstAndFollowClones) {
  RegisterEngineComponents();
  // The JSON names the component type and its actions as text, so they are registered before the
  // template is read and cloned.
  ComponentRegistry::Register<Counter>("Counter");
  EventActions::Register<Counter>("Bump", &Counter::Bump);
  EventActions::Register<Counter, int>("Add", &Counter::Add);
  auto t = Template::FromJson(R"({"name": "row", "rect": {}, "components": [{"type": "Counter"}],
    "children": [{"name": "tip", "rect": {}},
      {"name": "ok", "rect": {}, "components": [{"type": "Image"},
        {"type": "Button", "targetGraphic": {"component": "ok"}, "colors": {"fadeDuration": 0},
         "onClick": [{"target": {"component": "", "type": "Counter"}, "method": "Bump"},
                     {"target": {"component": "", "type": "Counter"}, "method": "Add", "argument": 5},
                     {"target": {"object": "tip"}, "method": "SetActive", "argument": false}]}]}]})");
  ASSERT_TRUE(t.has_value());
  SceneObject* first = t->Clone();
  SceneObject* second = t->Clone();
  auto* button = second->FindChild("ok")->Get<Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->targetGraphic.Get(), second->FindChild("ok")->Get<Image>());
  std::vector<std::string> order;
  // Recorded at call time: the count is already 1 only if the authored Bump ran before this
  // listener, which was added at run time.
  button->onClick.AddListener([&] { order.push_back(second->Get<Counter>()->count == 1 ? "after" : "before"); });
  button->onClick.Invoke();
  EXPECT_EQ(order, std::vector<std::string>{"after"});
  EXPECT_EQ(second->Get<Counter>()->count, 1);  // the clone's own counter
  EXPECT_EQ(second->Get<Counter>()->added, 5);
  EXPECT_FALSE(second->FindChild("tip")->ActiveSelf());
  EXPECT_EQ(first->Get<Counter>()->count, 0);
  EXPECT_TRUE(first->FindChild("tip")->ActiveSelf());
  // Removing all listeners keeps the authored ones; a destroyed target is skipped.
  button->onClick.RemoveAllListeners();
  EXPECT_EQ(button->onClick.PersistentCount(), 3);
  // With "tip" gone the SetActive listener has no target; the invoke must pass over it and still
  // run Bump, taking the count from 1 to 2.
  DestroyImmediate(second->FindChild("tip"));
  button->onClick.Invoke();
  EXPECT_EQ(second->Get<Counter>()->count, 2);

  // An action the target does not have, or a wrong argument, builds nothing.
  for (const char* listener : {R"({"target": {"object": ""}, "method": "Bump"})",
                               R"({"target": {"component": "", "type": "Counter"}, "method": "Add"})",
                               R"({"target": {"component": "", "type": "Counter"}, "method": "Bump", "argument": 1})"}) {
    // Cleared for each case, so that the message found below belongs to this listener and not to
    // the one before.
    log().Clear();
    auto bad = Template::FromJson(std::string(R"({"name": "bad", "components": [{"type": "Counter"},
        {"type": "Button", "onClick": [)") + listener + "]}]}");
    // The template itself parses; the bad listener comes to light only on cloning, which then
    // returns null for the whole object and logs the property at fault.
    ASSERT_TRUE(bad.has_value());
    EXPECT_EQ(bad->Clone(), nullptr) << listener;
    EXPECT_TRUE(log().Contains("onClick")) << listener;
  }
}

}  // namespace
}  // namespace engine
