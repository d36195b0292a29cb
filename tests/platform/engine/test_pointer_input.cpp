// The input module: injected pointer events dispatched as UI events on the
// running frame loop, the selection, and timed input lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/input.h"
#include "platform/engine/input/input_timeline.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_input.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

// Points at the running fixture's `calls`, so the handler components can log without knowing the
// fixture. Note dereferences it unchecked, so it must be set before a handler can run.
std::vector<std::string>* g_calls = nullptr;

// Handlers of different objects write to one shared list, so a test can check the order of events
// across objects as well as within one.
void Note(const Component* c, const char* what) { g_calls->push_back(c->Name() + ":" + what); }

// Records the kinds it implements, as "object:kind".
class Clicky : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Clicky() : Component(StepMask::None) {}
  // Copied from the event, as the PointerEvent is just a reference that belongs to the caller; 0
  // means no click has arrived yet.
  int lastClickCount = 0;
  void OnPointerDown(PointerEvent&) override { Note(this, "down"); }
  void OnPointerUp(PointerEvent&) override { Note(this, "up"); }
  void OnPointerClick(PointerEvent& e) override {
    Note(this, "click");
    lastClickCount = e.clickCount;
  }
};
// Takes the press without handling release or click, which lets a test separate the press target
// from the click handler.
class DownOnly : public Component, public IPointerDownHandler {
 public:
  DownOnly() : Component(StepMask::None) {}
  void OnPointerDown(PointerEvent&) override { Note(this, "down"); }
};
class Hover : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  Hover() : Component(StepMask::None) {}
  void OnPointerEnter(PointerEvent&) override { Note(this, "enter"); }
  void OnPointerExit(PointerEvent&) override { Note(this, "exit"); }
};
// Implements the whole drag sequence but no press or click handler, so a press on a child can have
// one target for the click and another for the drag.
class Dragger : public Component,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
 public:
  Dragger() : Component(StepMask::None) {}
  void OnInitializePotentialDrag(PointerEvent&) override { Note(this, "init-drag"); }
  void OnBeginDrag(PointerEvent&) override { Note(this, "begin-drag"); }
  void OnDrag(PointerEvent&) override { Note(this, "drag"); }
  void OnEndDrag(PointerEvent&) override { Note(this, "end-drag"); }
};
class Dropper : public Component, public IDropHandler {
 public:
  Dropper() : Component(StepMask::None) {}
  void OnDrop(PointerEvent&) override { Note(this, "drop"); }
};
class Selectee : public Component, public ISelectHandler, public IDeselectHandler, public ISubmitHandler {
 public:
  Selectee() : Component(StepMask::None) {}
  void OnSelect(BaseEventData&) override { Note(this, "select"); }
  void OnDeselect(BaseEventData&) override { Note(this, "deselect"); }
  void OnSubmit(BaseEventData&) override { Note(this, "submit"); }
};

class PointerInputTest : public testing::EngineTest {
 protected:
  // The base set-up runs first, then `g_calls` is set before objects are created. The UI needs
  // both parts built here: the canvas with its raycaster to find what is under a pointer, and an
  // event system to dispatch to it.
  void SetUp() override {
    EngineTest::SetUp();
    g_calls = &calls;
    Screen::SetSize(800, 600);
    canvas = SceneObject::Create<UIRect>("canvas");
    canvas->Add<Canvas>();
    canvas->Add<UIRaycaster>();
    events = SceneObject::Create("events")->Add<EventSystem>();
  }
  // The base tear-down comes first and the pointer is cleared last, so a handler called while the
  // scene is being taken down still has a list to write to.
  void TearDown() override {
    EngineTest::TearDown();
    g_calls = nullptr;
  }
  // A hittable element of `size` centred at `centre` (screen pixels).
  SceneObject* Element(const char* name, Vector2 centre, Vector2 size, SceneObject* parent = nullptr) {
    // Without a parent the element goes directly under the canvas. The position is set in world
    // space, so a child's centre is in screen pixels too, not relative to its parent.
    SceneObject* o = SceneObject::Create<UIRect>(name, parent ? parent : canvas);
    UIRect* r = UIRect::Of(o);
    r->SetSizeDelta(size);
    r->SetPosition(Vector3(centre.x, centre.y, 0));  // overlay: world units are screen pixels
    o->Add<Image>();
    return o;
  }
  // Empties the log as it returns it, so each check sees just the events since the previous one.
  // The clear is needed because a moved-from vector is valid but has no guaranteed content.
  std::vector<std::string> Take() {
    auto out = std::move(calls);
    calls.clear();
    return out;
  }

  std::vector<std::string> calls;
  SceneObject* canvas = nullptr;
  EventSystem* events = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(PointerInputTest, PressAndReleaseOnOneTargetClicks) {
  SceneObject* button = Element("button", {400, 300}, {100, 50});
  auto* clicky = button->Add<Clicky>();
  button->Add<Hover>();
  // Down merely queues the event; the next frame dispatches it.
  PointerInput::Down(kMouseLeftId, {400, 300});
  EXPECT_TRUE(Take().empty());  // nothing before the frame runs
  Frame();
  EXPECT_EQ(Take(), (Calls{"button:enter", "button:down"}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The release is 5 pixels right of and 2 above the press, still on the button, so it clicks.
  PointerInput::Up(kMouseLeftId, {405, 302});
  Frame();
  EXPECT_EQ(Take(), (Calls{"button:up", "button:click"}));
  EXPECT_EQ(clicky->lastClickCount, 1);

  // Again within 0.3 s: a double click; later: a single one.
  PointerInput::Down(kMouseLeftId, {405, 302});
  // Press and release may be queued together; one frame handles both in order.
  PointerInput::Up(kMouseLeftId, {405, 302});
  Frame();
  EXPECT_EQ(clicky->lastClickCount, 2);
  // Lets the 0.3 s window run out, so the count starts again at 1.
  Frames(30);
  PointerInput::Down(kMouseLeftId, {405, 302});
  PointerInput::Up(kMouseLeftId, {405, 302});
  Frame();
  EXPECT_EQ(clicky->lastClickCount, 1);

  // Released elsewhere: the pointer leaves first, then up goes to the press
  // target, and no click.
  Take();
  PointerInput::Down(kMouseLeftId, {400, 300});
  PointerInput::Up(kMouseLeftId, {10, 10});
  Frame();
  // There is no second enter: the pointer was already over the button from the previous click.
  EXPECT_EQ(Take(), (Calls{"button:down", "button:exit", "button:up"}));
}

TEST_F(PointerInputTest, PressTargetIsTheFirstDownHandlerElseTheClickHandler) {
  // panel (click) > label (down only): the press goes to the label, which has
  // no click handler, so the release's click handler (the panel) is not the
  // press target and nothing is clicked.
  SceneObject* panel = Element("panel", {400, 300}, {300, 300});
  panel->Add<Clicky>();
  SceneObject* label = Element("label", {400, 300}, {50, 50}, panel);
  label->Add<DownOnly>();
  PointerInput::Down(kMouseLeftId, {400, 300});
  PointerInput::Up(kMouseLeftId, {400, 300});
  Frame();
  // The label has no release handler, so its up is not logged, and the panel hears none because it
  // was not the press target.
  EXPECT_EQ(Take(), (Calls{"label:down"}));
  // The press is counted on the pointer even though no object received a click.
  EXPECT_EQ(PointerInput::Pointer(kMouseLeftId)->clickCount, 1);

  // Without the label's down handler the panel is the press target and is clicked.
  label->Get<DownOnly>()->SetEnabled(false);
  PointerInput::Down(kMouseLeftId, {400, 300});
  PointerInput::Up(kMouseLeftId, {400, 300});
  Frame();
  EXPECT_EQ(Take(), (Calls{"panel:down", "panel:up", "panel:click"}));
  // The right button clicks too; its record says which button it was.
  PointerInput::Down(kMouseRightId, {400, 300});
  PointerInput::Up(kMouseRightId, {400, 300});
  Frame();
  EXPECT_EQ(Take(), (Calls{"panel:down", "panel:up", "panel:click"}));
  // The right button has a pointer record of its own, separate from the left one's.
  EXPECT_EQ(PointerInput::Pointer(kMouseRightId)->button, PointerButton::Right);
}

TEST_F(PointerInputTest, EnterAndExitFollowTheAncestorChain) {
  SceneObject* panel = Element("panel", {400, 300}, {400, 200});
  panel->Add<Hover>();
  // Element a covers x 275 to 325 and b 475 to 525, with bare panel between them. The three stops
  // at 300, 500 and 400 therefore test a child, its sibling and the parent alone.
  Element("a", {300, 300}, {50, 50}, panel)->Add<Hover>();
  Element("b", {500, 300}, {50, 50}, panel)->Add<Hover>();
  PointerInput::Move(kMouseLeftId, {300, 300});
  Frame();
  // Enter goes from the object hit up to its ancestors, child first.
  EXPECT_EQ(Take(), (Calls{"a:enter", "panel:enter"}));
  PointerInput::Move(kMouseLeftId, {500, 300});
  Frame();
  EXPECT_EQ(Take(), (Calls{"a:exit", "b:enter"}));  // the shared panel stays entered
  PointerInput::Move(kMouseLeftId, {400, 300});
  Frame();
  EXPECT_EQ(Take(), (Calls{"b:exit"}));
  EXPECT_TRUE(PointerInput::IsPointerOverObject());
  PointerInput::Move(kMouseLeftId, {10, 10});
  Frame();
  EXPECT_EQ(Take(), (Calls{"panel:exit"}));
  EXPECT_FALSE(PointerInput::IsPointerOverObject());
}

TEST_F(PointerInputTest, DragStartsPastTheThresholdAndCancelsTheClick) {
  // The list handles drags and its child handles clicks, so a press on the item has two different
  // targets.
  SceneObject* list = Element("list", {400, 300}, {400, 400});
  list->Add<Dragger>();
  SceneObject* item = Element("item", {400, 300}, {100, 100}, list);
  item->Add<Clicky>();
  SceneObject* bin = Element("bin", {700, 300}, {100, 100});
  bin->Add<Dropper>();

  // Within 10 px the press stays a click.
  PointerInput::Down(0, {400, 300});
  PointerInput::Move(0, {407, 300});
  PointerInput::Up(0, {407, 300});
  Frame();
  // The drag handler is told of a possible drag at the press, before any movement; 7 pixels do not
  // start one.
  EXPECT_EQ(Take(), (Calls{"item:down", "list:init-drag", "item:up", "item:click"}));

  // Past 10 px the drag begins; its target is not the press target, so the
  // press target gets up and the click is cancelled; the drop lands on the bin.
  PointerInput::Down(0, {400, 300});
  // Distance is measured from the press, not from the previous move: 405 is 5 pixels away and
  // starts nothing, while 410 is 10 away and begins the drag. That move and the one to 700 give
  // one drag event each.
  PointerInput::Move(0, {405, 300});
  PointerInput::Move(0, {410, 300});
  PointerInput::Move(0, {700, 300});
  PointerInput::Up(0, {700, 300});
  Frame();
  // The drop target hears the drop before the drag handler hears the end. The item gets no second
  // up, since its press was ended when the drag began.
  EXPECT_EQ(Take(), (Calls{"item:down", "list:init-drag", "list:begin-drag", "item:up", "list:drag", "list:drag",
                           "bin:drop", "list:end-drag"}));
  EXPECT_FALSE(PointerInput::Pointer(0)->dragging);
}

TEST_F(PointerInputTest, SelectionAndSubmit) {
  SceneObject* field = Element("field", {200, 300}, {100, 50});
  field->Add<Selectee>();
  SceneObject* other = Element("other", {600, 300}, {100, 50});
  other->Add<Selectee>();
  events->SetSelectedObject(field);
  // Selection changes are dispatched inside the call, with no frame needed; the old object is
  // deselected before the new one is selected.
  EXPECT_EQ(Take(), (Calls{"field:select"}));
  events->SetSelectedObject(other);
  EXPECT_EQ(Take(), (Calls{"field:deselect", "other:select"}));
  PointerInput::Submit();
  // A direct Submit goes to the selected object at once, whereas the key below takes effect in the
  // next frame.
  EXPECT_EQ(Take(), (Calls{"other:submit"}));
  // A key "Submit" going down submits too.
  InputTimeline::Play(nullptr);
  Input::SetKey("Submit", true);
  Frame();
  EXPECT_EQ(Take(), (Calls{"other:submit"}));
  Input::SetKey("Submit", false);
  // A press on an object whose select handler is not the selected one deselects.
  PointerInput::Down(kMouseLeftId, {400, 500});
  Frame();
  EXPECT_EQ(Take(), (Calls{"other:deselect"}));
  EXPECT_EQ(events->SelectedObject(), nullptr);
}

TEST_F(PointerInputTest, TouchesDriveTheMouseOnlyWhenSimulated) {
  SceneObject* button = Element("button", {400, 300}, {100, 50});
  button->Add<Hover>();
  // Pointer 0 is a finger. While simulation is on it also sets mouse button 0 and the mouse
  // position.
  PointerInput::Down(0, {400, 300});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(400, 300));
  PointerInput::Up(0, {400, 300});
  Frame();
  // Both frames are read together. Unlike the mouse, a finger has no place to hover once lifted,
  // so its release ends the hover.
  EXPECT_EQ(Take(), (Calls{"button:enter", "button:exit"}));  // the finger leaves on release
  Input::SetSimulateMouseWithTouches(false);
  // Finger 1 lands at (100, 100), so a mouse position still at (400, 300) shows that it did not
  // move the mouse.
  PointerInput::Down(1, {100, 100});
  PointerInput::Down(0, {400, 300});
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(400, 300));  // unchanged from before
  EXPECT_EQ(PointerInput::Pointer(1)->pointerId, 1);
  // No event system: the UI gets nothing.
  PointerInput::Up(0, {400, 300});
  events->SetEnabled(false);
  // Discards what the finger logged while the event system was still enabled, so the final check
  // covers the disabled time alone.
  Take();
  PointerInput::Down(0, {400, 300});
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PointerInputTest, TimelineFeedsEventsWhenDue) {
  SceneObject* button = Element("button", {400, 300}, {100, 50});
  auto* clicky = button->Add<Clicky>();
  std::string error;
  // Due times are given in frames or in seconds, counted from Play. The first event names no
  // pointer and the second names -1, yet they form one click, so the left mouse button is the
  // default.
  auto timeline = InputTimeline::Parse(R"({"events": [
      {"frame": 3, "action": "down", "position": [400, 300]},
      {"frame": 4, "pointer": -1, "action": "up", "position": [400, 300]},
      {"seconds": 0.5, "key": "Submit", "action": "down"},
      {"seconds": 0.5, "pointer": 0, "action": "down", "position": [400, 300]},
      {"seconds": 0.5, "pointer": 0, "action": "up", "position": [400, 300]}]})",
                                       &error);
  ASSERT_TRUE(timeline) << error;
  // The test shares ownership with the player, so it can ask how many events remain while the list
  // runs.
  auto shared = std::make_shared<InputTimeline>(*timeline);
  InputTimeline::Play(shared);
  // Two frames of 0.1 s end before frame 3, the first one due.
  Frames(2, 0.1);
  EXPECT_TRUE(Take().empty());
  Frame(0.1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // counted in the frame it is due
  EXPECT_EQ(Take(), (Calls{"button:down"}));
  Frame(0.1);
  EXPECT_EQ(Take(), (Calls{"button:up", "button:click"}));
  EXPECT_EQ(shared->Remaining(), 3u);
  // The fifth frame brings the total to 5 * 0.1 = 0.5 s, so the three remaining events come due
  // together and run in list order.
  Frame(0.1);  // 0.5 s of unscaled time
  EXPECT_TRUE(Input::GetKeyDown("Submit"));
  EXPECT_EQ(Take(), (Calls{"button:down", "button:up", "button:click"}));
  EXPECT_EQ(shared->Remaining(), 0u);
  // The mouse click came just 0.1 s earlier, inside the double-click window, but the finger still
  // counts 1: clicks are counted for each pointer separately.
  EXPECT_EQ(clicky->lastClickCount, 1);
}

TEST_F(PointerInputTest, TimelineFaultsNameThePlace) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each row pairs a faulty text with a part of the expected message, mostly the path to the
  // fault. Where two events are faulty, the first is the one reported; where the first is sound,
  // the index moves on to events[1]. Frames count from 1, so 0 is refused.
  const Case cases[] = {
      {R"([])", "top level: expected"},
      {R"({"event": []})", "event: unknown member"},
      {R"({"events": [{"action": "down", "position": [1, 2]}]})", "events[0]: needs exactly one of"},
      {R"({"events": [{"frame": 1, "seconds": 1, "action": "down", "position": [1, 2]}]})",
       "events[0]: needs exactly one of"},
      {R"({"events": [{"frame": 0, "action": "down", "position": [1, 2]}]})", "events[0].frame: expected"},
      {R"({"events": [{"seconds": -1, "action": "down", "position": [1, 2]}]})", "events[0].seconds"},
      {R"({"events": [{"frame": 1}, {"frame": 1, "action": "tap", "position": [1, 2]}]})", "events[0]: needs an"},
      {R"({"events": [{"frame": 1, "action": "down", "position": [1, 2]}, {"frame": 1, "action": "tap", "position": [1, 2]}]})",
       "events[1].action: expected"},
      {R"({"events": [{"frame": 1, "action": "down", "position": [1]}]})", "events[0].position: expected [x, y]"},
      {R"({"events": [{"frame": 1, "action": "down"}]})", "events[0]: a pointer event needs"},
      {R"({"events": [{"frame": 1, "pointer": -4, "action": "down", "position": [1, 2]}]})", "events[0].pointer"},
      {R"({"events": [{"frame": 1, "key": "A", "action": "move"}]})", "events[0].action: expected \"down\" or \"up\""},
      {R"({"events": [{"frame": 1, "key": "A", "action": "down", "position": [1, 2]}]})", "a key event has no"},
      {R"({"events": [{"frame": 1, "action": "down", "position": [1, 2], "button": 1}]})", "events[0].button: unknown"},
      {R"({"events": [)", "malformed JSON"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputTimeline::Parse(c.text, &error)) << c.text;
    // Looks for the fragment anywhere in the message, so the wording around it can change without
    // breaking the row.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
  }
}

}  // namespace
}  // namespace engine
