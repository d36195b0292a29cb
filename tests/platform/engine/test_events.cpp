/*
 * Checks the path of a UI event: raycasters list the graphics under a pointer, the dispatcher
 * finds an object with a handler for the event kind, and the handlers on it run. Buttons and event
 * triggers are tested as receivers of dispatched events, and the data that images and texts carry
 * is checked at the end. The fixture fixes the screen at 800 x 600, and the pixel positions in the
 * tests depend on that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_dispatch.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

class EventsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(800, 600);
  }
  // Without a raycaster the canvas and its graphics still exist but can't be hit, which the
  // "silent" canvas relies on.
  static SceneObject* MakeCanvas(const char* name, int sortingOrder, bool raycaster = true) {
    SceneObject* o = SceneObject::Create<UIRect>(name);
    o->Add<Canvas>()->sortingOrder = sortingOrder;
    if (raycaster) o->Add<UIRaycaster>();
    return o;
  }
  // An image of `size` centred at `centre` (screen pixels of an overlay canvas).
  static Image* MakeImage(const char* name, SceneObject* parent, Vector2 centre, Vector2 size) {
    SceneObject* o = SceneObject::Create<UIRect>(name, parent);
    UIRect* r = UIRect::Of(o);
    r->SetSizeDelta(size);
    // The anchored position counts from the parent's centre, which is (400, 300) for a canvas
    // filling the screen; a centre of (420, 300) becomes (20, 0). This only holds for direct
    // children of such a canvas.
    r->SetAnchoredPosition(centre - Vector2(400, 300));
    return o->Add<Image>();
  }
  // Returns the names in the order the raycast lists them, so tests can check order and content
  // together.
  static std::vector<std::string> HitNames(Vector2 at) {
    PointerEvent data;
    data.position = at;
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAllRaycasters(data, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.object->Name());
    return names;
  }
};

TEST_F(EventsTest, RaycastListsHitsFrontFirst) {
  SceneObject* back = MakeCanvas("back", 0);
  MakeImage("panel", back, {400, 300}, {400, 400});
  Image* icon = MakeImage("icon", back, {400, 300}, {50, 50});
  Image* ghost = MakeImage("ghost", back, {400, 300}, {50, 50});
  // It lies exactly over the icon and comes later among the siblings, so it would be listed before
  // the icon if this flag were ignored.
  ghost->raycastTarget = false;
  SceneObject* front = MakeCanvas("front", 5);
  MakeImage("popup", front, {420, 300}, {100, 100});
  SceneObject* silent = MakeCanvas("silent", 9, false);  // no raycaster: never hit
  MakeImage("label", silent, {400, 300}, {800, 600});

  // The canvas with sorting order 5 comes before the one with 0; within a canvas the later sibling
  // comes first, so the icon precedes the panel.
  EXPECT_EQ(HitNames({400, 300}), (std::vector<std::string>{"popup", "icon", "panel"}));
  // x = 300 is left of the popup (370 to 470) and of the icon (375 to 425), but inside the panel
  // (200 to 600).
  EXPECT_EQ(HitNames({300, 300}), (std::vector<std::string>{"panel"}));
  EXPECT_TRUE(HitNames({10, 10}).empty());
  icon->SetEnabled(false);
  front->SetActive(false);
  EXPECT_EQ(HitNames({400, 300}), (std::vector<std::string>{"panel"}));
  icon->SetEnabled(true);
  EXPECT_EQ(HitNames({425, 325}), (std::vector<std::string>{"panel"}));  // the icon's top edge is outside
  // The icon's lower left corner belongs to it, while its upper right corner at (425, 325) does
  // not.
  EXPECT_EQ(HitNames({375, 275}), (std::vector<std::string>{"icon", "panel"}));

  SceneObject* system = SceneObject::Create("events");
  auto* es = system->Add<EventSystem>();
  EXPECT_EQ(EventSystem::Current(), es);
  PointerEvent data;
  data.position = {400, 300};
  // Starts with three entries so that a size of 2 afterwards proves the old content is replaced,
  // not appended to.
  std::vector<RaycastResult> hits(3);
  es->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].index, 1);
  EXPECT_EQ(hits[0].graphic.Get(), icon);
}

// Counts the pointer-down events it handles; may throw.
class DownCounter : public Component, public IPointerDownHandler {
 public:
  // Needs no frame steps, as it acts only when an event is dispatched to it.
  DownCounter() : Component(StepMask::None) {}
  int count = 0;
  bool fail = false;
  void OnPointerDown(PointerEvent&) override {
    // Counted before the throw, so a failing call still shows in the count.
    ++count;
    if (fail) throw std::runtime_error("handler failed");
  }
};

TEST_F(EventsTest, RunReachesOneObjectOnly) {
  SceneObject* parent = SceneObject::Create("parent");
  auto* parentHandler = parent->Add<DownCounter>();
  SceneObject* child = SceneObject::Create("child", parent);
  PointerEvent data;

  // `Run` stays on the given object and returns false when nothing there handles the event.
  // `FindHandler` and `RunUp` climb the parents instead and return the object they end at.
  EXPECT_FALSE(EventDispatch::Run(child, EventTriggerType::PointerDown, data));
  EXPECT_EQ(parentHandler->count, 0);
  EXPECT_EQ(EventDispatch::FindHandler(child, EventTriggerType::PointerDown), parent);
  EXPECT_EQ(EventDispatch::RunUp(child, EventTriggerType::PointerDown, data), parent);
  EXPECT_EQ(parentHandler->count, 1);
  // The component handles pointer down only, so a search for pointer up finds nothing on either
  // object.
  EXPECT_EQ(EventDispatch::FindHandler(child, EventTriggerType::PointerUp), nullptr);

  // A failing handler is logged; the next one still runs. Disabled ones are skipped.
  parentHandler->fail = true;
  auto* second = parent->Add<DownCounter>();
  auto* off = parent->Add<DownCounter>();
  off->SetEnabled(false);
  // The result is still true although the first handler threw.
  EXPECT_TRUE(EventDispatch::Run(parent, EventTriggerType::PointerDown, data));
  EXPECT_EQ(second->count, 1);
  EXPECT_EQ(off->count, 0);
  EXPECT_TRUE(log().Contains("handler failed"));

  BaseEventData plain;
  // Plain event data isn't a `PointerEvent`, so a pointer handler can't receive it: nothing runs
  // and the counts stay as they were.
  EXPECT_FALSE(EventDispatch::Run(parent, EventTriggerType::PointerDown, plain));
  EXPECT_EQ(second->count, 1);
}

TEST_F(EventsTest, EventTriggerRunsEveryEntryOfTheKind) {
  // Pins the numeric values of the kinds. `Cancel` must stay the last one, or the count constant
  // no longer matches.
  EXPECT_EQ(static_cast<int>(EventTriggerType::PointerDown), 2);
  EXPECT_EQ(static_cast<int>(EventTriggerType::PointerUp), 3);
  EXPECT_EQ(static_cast<int>(EventTriggerType::Cancel), kEventTriggerTypeCount - 1);

  SceneObject* o = SceneObject::Create("target");
  auto* trigger = o->Add<EventTrigger>();
  std::vector<std::string> calls;
  // Entries of one kind run in the order they were added, and the "up" entry between them stays
  // silent. The handlers share the caller's event object, so the `Use` call shows in `data`
  // afterwards.
  trigger->AddEntry(EventTriggerType::PointerDown, [&](BaseEventData&) { calls.push_back("down 1"); });
  trigger->AddEntry(EventTriggerType::PointerUp, [&](BaseEventData&) { calls.push_back("up"); });
  trigger->AddEntry(EventTriggerType::PointerDown, [&](BaseEventData& e) {
    calls.push_back("down 2");
    e.Use();
  });
  PointerEvent data;
  EXPECT_TRUE(EventDispatch::Run(o, EventTriggerType::PointerDown, data));
  EXPECT_EQ(calls, (std::vector<std::string>{"down 1", "down 2"}));
  EXPECT_TRUE(data.Used());
  // The trigger stops a search up the parents for any kind.
  SceneObject* child = SceneObject::Create("child", o);
  EXPECT_EQ(EventDispatch::FindHandler(child, EventTriggerType::Scroll), o);
}

TEST_F(EventsTest, ButtonClicksOnlyWhenInteractable) {
  SceneObject* o = SceneObject::Create("button");
  auto* button = o->Add<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  PointerEvent left;
  PointerEvent right;
  right.button = PointerButton::Right;
  EventDispatch::Run(o, EventTriggerType::PointerClick, left);
  EventDispatch::Run(o, EventTriggerType::PointerClick, right);
  button->SetInteractable(false);
  EventDispatch::Run(o, EventTriggerType::PointerClick, left);
  // Only the first of the three clicks counts: the second is from the right button, and the third
  // comes after the button stopped being interactable.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, GraphicsCarryTheirData) {
  SceneObject* canvas = MakeCanvas("canvas", 0);
  Image* image = MakeImage("image", canvas, {400, 300}, {10, 10});
  image->SetFillAmount(1.5f);
  // Fill amounts above 1 are clamped to 1.
  EXPECT_EQ(image->FillAmount(), 1.0f);
  image->SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(image->Rect()->Size(), Vector2(10, 10));
  image->sprite = Sprite::Create("star", {64, 32});
  image->SetNativeSize();
  EXPECT_EQ(image->Rect()->Size(), Vector2(64, 32));
  EXPECT_EQ(image->SpriteName(), "star");
  EXPECT_EQ(image->GetCanvas(), canvas->Get<Canvas>());

  auto* text = SceneObject::Create<UIRect>("label", canvas)->Add<Text>();
  // A text without a font reports an empty name instead of failing.
  EXPECT_EQ(text->FontName(), "");
  text->font = Font::Create("Title");
  EXPECT_EQ(text->FontName(), "Title");
}

}  // namespace
}  // namespace engine
