// QuorvExtention: event-trigger entries and handing pointer events on from a
// covering UI element to what lies under it.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_dispatch.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/errors.h"
#include "runtime/extensions/quorv_extention.h"

namespace {

using engine::EventTriggerType;
using engine::PointerEvent;
using engine::SceneObject;
using engine::UIRect;
using Q = QuorvExtention;

using Heard = std::vector<std::pair<std::string, EventTriggerType>>;

// Hears every event kind on its object.
struct Recorder : engine::Component, engine::IAnyEventHandler {
  // Not owned. It must point at the log before the first event arrives, because OnAnyEvent follows
  // it without a check; SetUp sets it right after adding the component.
  Heard* heard = nullptr;
  void OnAnyEvent(EventTriggerType type, engine::BaseEventData&) override {
    heard->emplace_back(GetSceneObject()->Name(), type);
  }
};

// Stacks three images of the same size on one spot: target at the back, transmitter in the middle,
// cover in front. Their recorders write to one shared log, so comparing the whole log shows both
// who received an event and that nobody else did.
class PassEventTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pointer is later put at (400, 300), the centre of this size. The 100 x 100 images then
    // span 350 to 450 by 250 to 350, which is why (10, 10) misses them all.
    engine::Screen::SetSize(800, 600);
    canvas_ = SceneObject::Create<UIRect>("canvas");
    canvas_->Add<engine::Canvas>();
    canvas_->Add<engine::UIRaycaster>();
    events_ = SceneObject::Create("events");
    events_->Add<engine::EventSystem>();
    // Drawn in this order, so the cover is in front and the target at the back.
    holder_ = SceneObject::Create<UIRect>("holder", canvas_);
    target_ = Image("target", holder_);
    // An image built just like the cover, with a recorder too. It lies nearer the front than the
    // target, so an event that reaches the target must have passed over this one.
    transmit_ = Image("scene UIDragToSceneDragTransmit", canvas_);
    cover_ = Image("cover", canvas_);
    // The holder records as well, so an event bubbling from the target to its parent would show up
    // in the log.
    for (SceneObject* o : {holder_, target_, transmit_, cover_}) o->Add<Recorder>()->heard = &heard_;
    data_.position = {400, 300};
    // Names the cover as the object the pointer currently hits, which is how the pass functions
    // know which element to skip.
    engine::RaycastResult current;
    current.object = cover_;
    data_.pointerCurrentRaycast = current;
  }
  void TearDown() override {
    // The hooks are static and capture locals of the test that sets them, so they are cleared
    // before the next test runs.
    Q::SetLongPressHooks({});
    EngineTest::TearDown();
  }
  // A 100 x 100 image at the screen's centre.
  static SceneObject* Image(const char* name, SceneObject* parent) {
    SceneObject* o = SceneObject::Create<UIRect>(name, parent);
    UIRect::Of(o)->SetSizeDelta({100, 100});
    o->Add<engine::Image>();
    return o;
  }

  SceneObject* canvas_ = nullptr;
  SceneObject* events_ = nullptr;
  SceneObject* holder_ = nullptr;
  SceneObject* target_ = nullptr;
  SceneObject* transmit_ = nullptr;
  SceneObject* cover_ = nullptr;
  PointerEvent data_;
  Heard heard_;
};

// Pairs a pass function with the event kind it should deliver, so that one loop can cover them
// all; the name serves the failure messages.
struct Member {
  const char* name;
  void (*pass)(PointerEvent*);
  EventTriggerType type;
};
constexpr Member kMembers[] = {
    {"PassClickEvent", &Q::PassClickEvent, EventTriggerType::PointerClick},
    {"PassPointerDownEvent", &Q::PassPointerDownEvent, EventTriggerType::PointerDown},
    {"PassPointerUpEvent", &Q::PassPointerUpEvent, EventTriggerType::PointerUp},
    {"PassPointerExitEvent", &Q::PassPointerExitEvent, EventTriggerType::PointerExit},
    {"PassEndDragEvent", &Q::PassEndDragEvent, EventTriggerType::EndDrag},
    {"PassBeginDragEvent", &Q::PassBeginDragEvent, EventTriggerType::BeginDrag},
};

TEST_F(PassEventTest, EachKindReachesTheFirstElementUnderTheCoverOnly) {
  for (const Member& m : kMembers) {
    heard_.clear();
    m.pass(&data_);
    // Comparing the complete list, not just looking for the target, is what rules out extra
    // deliveries to the cover, the transmitter or the holder.
    EXPECT_EQ(heard_, (Heard{{"target", m.type}})) << m.name;
  }
}

TEST_F(PassEventTest, FilterAndNoPassingUp) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    Heard expected;
  };
  // In the second case the holder's recorder is still enabled, so an empty log means the event was
  // not passed up from the target. In the third no current hit is set, so the cover is no longer
  // recognised as the element to skip and, being in front, gets the click itself.
  const Case cases[] = {
      {"only the transmitter is left", [this] { target_->SetActive(false); }, {}},
      {"a target without a handler does not pass it up",
       [this] { target_->Get<Recorder>()->SetEnabled(false); }, {}},
      {"the cover is skipped by identity, not by place",
       [this] { data_.pointerCurrentRaycast = {}; }, {{"cover", EventTriggerType::PointerClick}}},
      {"nothing under the pointer", [this] { data_.position = {10, 10}; }, {}},
  };
  // The arrange steps change data_ and the target, so each round first restores both; otherwise
  // one case would leak into the next.
  const PointerEvent original = data_;
  for (const Case& c : cases) {
    target_->SetActive(true);
    target_->Get<Recorder>()->SetEnabled(true);
    data_ = original;
    heard_.clear();
    c.arrange();
    Q::PassClickEvent(&data_);
    EXPECT_EQ(heard_, c.expected) << c.what;
  }
}

TEST_F(PassEventTest, BeginDragEndsLongPresses) {
  std::vector<std::string> endedUnder;
  std::vector<std::string> asked;
  std::set<std::string> longPress;
  // The first hook receives the object under which running long presses are to end. The second is
  // asked whether the element about to get the event is a long-press button.
  Q::SetLongPressHooks({
      [&](SceneObject* root) { endedUnder.push_back(root->Name()); },
      [&](SceneObject* target) {
        asked.push_back(target->Name());
        return longPress.count(target->Name()) > 0;
      },
  });
  struct Case {
    const char* what;
    SceneObject* dragged;
    bool targetIsLongPress;
    std::vector<std::string> endedUnder;
    Heard heard;
  };
  const Heard beginDrag{{"target", EventTriggerType::BeginDrag}};
  // The first hook gets the parent of the dragged object: canvas when the cover is dragged, and no
  // call at all when the canvas, which has no parent, is dragged or when there is no drag object.
  // In the last case the second hook answers yes for the target, so the BeginDrag is withheld and
  // the log stays empty.
  const Case cases[] = {
      {"drag under a parent", cover_, false, {"canvas"}, beginDrag},
      {"drag of a root object", canvas_, false, {}, beginDrag},
      {"no drag object", nullptr, false, {}, beginDrag},
      {"a long-press target ends its press instead", cover_, true, {"canvas"}, {}},
  };
  for (const Case& c : cases) {
    endedUnder.clear();
    asked.clear();
    heard_.clear();
    longPress.clear();
    if (c.targetIsLongPress) longPress.insert("target");
    data_.pointerDrag = c.dragged;
    Q::PassBeginDragEvent(&data_);
    EXPECT_EQ(endedUnder, c.endedUnder) << c.what;
    // The target is asked about exactly once, whether or not there is a drag object.
    EXPECT_EQ(asked, std::vector<std::string>{"target"}) << c.what;
    EXPECT_EQ(heard_, c.heard) << c.what;
  }

  // With both hooks empty the event must still go through, as if no target were a long-press
  // button.
  Q::SetLongPressHooks({});  // no long-press buttons known
  heard_.clear();
  data_.pointerDrag = cover_;
  Q::PassBeginDragEvent(&data_);
  EXPECT_EQ(heard_, beginDrag);
}

TEST_F(PassEventTest, MissingDataOrEventSystemRaises) {
  // Runs while the event system still exists, so the error can only come from the missing data.
  // After the system is destroyed the same calls fail with the engine's error instead.
  for (const Member& m : kMembers) EXPECT_THROW(m.pass(nullptr), runtime::NullReferenceError) << m.name;
  engine::DestroyImmediate(events_);
  for (const Member& m : kMembers) EXPECT_THROW(m.pass(&data_), engine::DestroyedObjectError) << m.name;
  EXPECT_TRUE(heard_.empty());
}

TEST_F(PassEventTest, AddEventTriggerAppendsEntries) {
  SceneObject* button = SceneObject::Create("button");
  std::vector<std::string> calls;
  // The PointerUp entry sits between two PointerDown ones. Running PointerDown must call "down 1"
  // and "down 2" in the order they were added and leave "up" alone, so a second entry of one kind
  // neither replaces nor merges with the first.
  Q::AddEventTrigger(button, EventTriggerType::PointerDown, [&](engine::BaseEventData&) { calls.push_back("down 1"); });
  Q::AddEventTrigger(button, EventTriggerType::PointerUp, [&](engine::BaseEventData&) { calls.push_back("up"); });
  Q::AddEventTrigger(button, EventTriggerType::PointerDown, [&](engine::BaseEventData&) { calls.push_back("down 2"); });
  ASSERT_EQ(button->GetAll<engine::EventTrigger>().size(), 1u) << "one trigger, reused";
  EXPECT_EQ(button->Get<engine::EventTrigger>()->triggers.size(), 3u);
  PointerEvent data;
  engine::EventDispatch::Run(button, EventTriggerType::PointerDown, data);
  EXPECT_EQ(calls, (std::vector<std::string>{"down 1", "down 2"}));

  SceneObject* gone = SceneObject::Create("gone");
  engine::DestroyImmediate(gone);
  // A null pointer and a destroyed object must fail alike. The cast gives both list elements the
  // same type, which the braced list needs.
  for (SceneObject* go : {static_cast<SceneObject*>(nullptr), gone}) {
    EXPECT_THROW(Q::AddEventTrigger(go, EventTriggerType::PointerDown, nullptr), engine::DestroyedObjectError);
  }
}

}  // namespace
