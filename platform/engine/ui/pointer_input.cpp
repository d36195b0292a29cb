/*
 * Keeps one record per pointer id and turns queued events into hover, press, drag and click calls.
 * Each event first moves its pointer, which casts the ray and updates hover and drag, and only
 * then presses or releases, so both work with the new position. Handlers run in the middle of
 * these steps and may change the scene, so targets are held as Ref and fetched again after calls
 * that could have ended them.
 */
#include "platform/engine/ui/pointer_input.h"

#include <array>

#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/ui/event_dispatch.h"
#include "platform/engine/ui/event_system.h"

namespace engine {
namespace {

using T = EventTriggerType;

// Lives on between events, so that a release finds the targets its press chose. `pressed` is true
// from a down to its up, and moves run drags only in that time.
struct PointerState {
  PointerEvent data;
  bool pressed = false;
  Ref<SceneObject> lastPress;  // the press target of the previous press, for click counts
};

// `hits` is a buffer that each raycast reuses; its content means nothing after the event.
struct ModuleState {
  bool installed = false;
  std::vector<PointerInjection> queue;
  std::map<int, PointerState> pointers;
  std::vector<RaycastResult> hits;
};

ModuleState& State() {
  // Never deleted, so the state stays usable while other statics are destroyed at exit.
  static auto* s = new ModuleState();
  return *s;
}

const bool kResetRegistered = [] {
  // The whole state is replaced, `installed` included, so the next EnsureInstalled adds the frame
  // hook again.
  AddResetStep([] { State() = ModuleState{}; });
  return true;
}();

constexpr std::array<int, 3> kMouseIds = {kMouseLeftId, kMouseRightId, kMouseMiddleId};

bool IsMouse(int id) { return id < 0; }

// Touch ids fall through to Left, so a finger passes handlers that accept only the left button.
PointerButton ButtonOf(int id) {
  if (id == kMouseRightId) return PointerButton::Right;
  if (id == kMouseMiddleId) return PointerButton::Middle;
  return PointerButton::Left;
}

PointerState& Record(int id) {
  // A std::map doesn't move its nodes, so the returned reference stays good when records for other
  // ids are added.
  auto [it, fresh] = State().pointers.try_emplace(id);
  if (fresh) {
    it->second.data.pointerId = id;
    it->second.data.button = ButtonOf(id);
  }
  return it->second;
}

// Keeps the engine input in step with the injected pointers.
void FeedEngineInput(const PointerInjection& e) {
  int button = -1;
  if (IsMouse(e.pointerId)) {
    // Ids -1, -2 and -3 become buttons 0, 1 and 2.
    button = -e.pointerId - 1;
  } else if (e.pointerId == 0 && Input::SimulateMouseWithTouches()) {
    button = 0;
  } else {
    // Other touches, and touch 0 while simulation is off, leave the engine's mouse alone.
    return;
  }
  Input::SetMousePosition(e.position);
  if (e.action == PointerAction::Down) Input::SetMouseButton(button, true);
  if (e.action == PointerAction::Up) Input::SetMouseButton(button, false);
}

// Walks up from `a`, so the first match is the nearest shared ancestor; `a` or `b` itself counts.
// Null means the two have no ancestor in common.
SceneObject* CommonAncestor(SceneObject* a, SceneObject* b) {
  for (SceneObject* x = a; x; x = x->Parent()) {
    for (SceneObject* y = b; y; y = y->Parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}

void ExitAll(PointerEvent& d) {
  // The list is taken out first, so a handler that changes `hovered` can't upset the loop. Objects
  // destroyed in the meantime give null and are skipped.
  auto hovered = std::move(d.hovered);
  d.hovered.clear();
  for (const auto& ref : hovered) {
    if (SceneObject* o = ref.Get()) EventDispatch::Run(o, T::PointerExit, d);
  }
  d.pointerEnter.Reset();
}

void HoverTo(PointerEvent& d, SceneObject* target) {
  SceneObject* old = d.pointerEnter.Get();
  // With no live old target there is no path to climb, so everything still listed as hovered gets
  // its exit here.
  if (!target || !old) {
    ExitAll(d);
    if (!target) return;
  } else if (old == target) {
    return;
  }
  // Going from A/B/C to A/D exits C and B, then enters D; A is shared and gets neither event.
  SceneObject* common = CommonAncestor(old, target);
  for (SceneObject* o = old; o && o != common; o = o->Parent()) {
    EventDispatch::Run(o, T::PointerExit, d);
    // References to destroyed objects are dropped along with the one just left.
    std::erase_if(d.hovered, [o](const Ref<SceneObject>& r) { return r.Get() == o || !r.Get(); });
  }
  d.pointerEnter = target;
  for (SceneObject* o = target; o && o != common; o = o->Parent()) {
    EventDispatch::Run(o, T::PointerEnter, d);
    d.hovered.emplace_back(o);
  }
}

void Drag(PointerEvent& d) {
  SceneObject* drag = d.pointerDrag.Get();
  if (!drag || !d.IsPointerMoving()) return;
  const float threshold = PointerInput::kDragThreshold;
  // Squared lengths are compared: with a threshold of 10, a travel of (6, 8) gives 36 + 64 = 100
  // and starts the drag.
  if (!d.dragging &&
      (!d.useDragThreshold || (d.pressPosition - d.position).SqrMagnitude() >= threshold * threshold)) {
    EventDispatch::Run(drag, T::BeginDrag, d);
    // Set after the call, so BeginDrag handlers still see `dragging` as false.
    d.dragging = true;
  }
  if (!d.dragging) return;
  // True as well when there is no press target; the click is then cancelled all the same. When
  // press and drag target are one object, the click stays eligible.
  if (SceneObject* press = d.pointerPress.Get(); press != drag) {
    if (press) EventDispatch::Run(press, T::PointerUp, d);
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
  }
  // Fetched again because the handlers above may have destroyed or replaced the target.
  if ((drag = d.pointerDrag.Get())) EventDispatch::Run(drag, T::Drag, d);
}

void DeselectIfSelectionChanged(SceneObject* over, PointerEvent& d) {
  EventSystem* es = EventSystem::Current();
  if (!es) return;
  if (EventDispatch::FindHandler(over, T::Select) != es->SelectedObject()) es->SetSelectedObject(nullptr, &d);
}

void Press(PointerState& p, SceneObject* over) {
  PointerEvent& d = p.data;
  d.eligibleForClick = true;
  d.delta = Vector2();
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  // Done before PointerDown, so a selection made by a down handler is kept.
  DeselectIfSelectionChanged(over, d);
  SceneObject* pressed = EventDispatch::RunUp(over, T::PointerDown, d);
  if (!pressed) pressed = EventDispatch::FindHandler(over, T::PointerClick);
  const float now = FrameTime::UnscaledTime();
  // The interval runs from press to press: presses at 1.0 s and 1.2 s count 2, and one at 1.6 s
  // starts again at 1. Testing `pressed` keeps two presses on nothing from matching as null.
  if (pressed && pressed == p.lastPress.Get() && now - d.clickTime < PointerInput::kClickInterval) {
    ++d.clickCount;
  } else {
    d.clickCount = 1;
  }
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  d.pointerDrag = EventDispatch::FindHandler(over, T::Drag);
  if (SceneObject* drag = d.pointerDrag.Get()) EventDispatch::Run(drag, T::InitializePotentialDrag, d);
  p.pressed = true;
}

void Release(PointerState& p, SceneObject* over) {
  PointerEvent& d = p.data;
  p.pressed = false;
  SceneObject* press = d.pointerPress.Get();
  if (press) EventDispatch::Run(press, T::PointerUp, d);
  SceneObject* clickHandler = EventDispatch::FindHandler(over, T::PointerClick);
  // Read again, as the PointerUp handler may have destroyed the object.
  press = d.pointerPress.Get();
  // Click and Drop exclude each other. A drag of the press target itself that ends over it still
  // gives a click, not a drop.
  if (press && press == clickHandler && d.eligibleForClick) {
    EventDispatch::Run(press, T::PointerClick, d);
  } else if (d.pointerDrag.Get() && d.dragging) {
    EventDispatch::RunUp(over, T::Drop, d);
  }
  d.eligibleForClick = false;
  // Saved before the reset below; the next press compares its target with this one.
  p.lastPress = d.pointerPress;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  // `dragging` is cleared only afterwards, so EndDrag handlers still see it as true.
  if (SceneObject* drag = d.pointerDrag.Get(); drag && d.dragging) EventDispatch::Run(drag, T::EndDrag, d);
  d.dragging = false;
  d.pointerDrag.Reset();
}

// Moves the pointer (every mouse record for a mouse id) and runs hover and drag.
SceneObject* MoveTo(const PointerInjection& e) {
  auto& s = State();
  PointerEvent probe;
  probe.position = e.position;
  EventSystem::RaycastAllRaycasters(probe, s.hits);
  RaycastResult first = s.hits.empty() ? RaycastResult{} : s.hits.front();
  SceneObject* over = first.object.Get();

  auto place = [&](PointerState& p) {
    p.data.Reset();
    // Must come before the position is overwritten: from (10, 10) to (14, 7) the delta is (4, -3).
    p.data.delta = e.position - p.data.position;
    p.data.position = e.position;
    p.data.pointerCurrentRaycast = first;
  };
  if (IsMouse(e.pointerId)) {
    Record(e.pointerId);
    // The left record has to exist even if another button is used first, because the mouse's hover
    // is kept there.
    Record(kMouseLeftId);
    for (int id : kMouseIds) {
      auto it = s.pointers.find(id);
      if (it != s.pointers.end()) place(it->second);
    }
    HoverTo(Record(kMouseLeftId).data, over);
    for (int id : kMouseIds) {
      auto it = s.pointers.find(id);
      if (it != s.pointers.end() && it->second.pressed) Drag(it->second.data);
    }
  } else {
    PointerState& p = Record(e.pointerId);
    place(p);
    // A finger landing elsewhere hasn't travelled from where it last lifted, so that jump is not a
    // delta.
    if (e.action == PointerAction::Down && !p.pressed) p.data.delta = Vector2();
    if (p.pressed || e.action == PointerAction::Down) HoverTo(p.data, over);
    if (p.pressed) Drag(p.data);
  }
  return over;
}

void Process(const PointerInjection& e) {
  SceneObject* over = MoveTo(e);
  PointerState& p = Record(e.pointerId);
  if (e.action == PointerAction::Down) {
    // The first press is released at the new position, over the object now under the pointer.
    if (p.pressed) Release(p, over);  // a second press without a release ends the first
    Press(p, over);
  } else if (e.action == PointerAction::Up && p.pressed) {
    Release(p, over);
    if (!IsMouse(e.pointerId)) ExitAll(p.data);  // the finger leaves the screen
  }
}

}  // namespace

void PointerInput::EnsureInstalled() {
  auto& s = State();
  if (s.installed) return;
  s.installed = true;
  Input::EnsureInstalled();  // the latch runs before the dispatch
  FrameDriver::AddPreFrameHook(&PointerInput::Dispatch);
}

void PointerInput::Inject(const PointerInjection& event) {
  EnsureInstalled();
  FeedEngineInput(event);
  State().queue.push_back(event);
}

void PointerInput::Dispatch() {
  auto& s = State();
  // Taking the queue out first means events injected by a handler wait for the next dispatch.
  auto queue = std::move(s.queue);
  s.queue.clear();
  for (const auto& e : queue) {
    // Handlers may switch the event system off: without one the UI gets nothing.
    if (EventSystem::Current()) Process(e);
  }
  // Comes after the pointer events, so a press in the same batch can change the selection that
  // receives Submit.
  if (Input::GetKeyDown("Submit") || Input::GetKeyDown("Return")) Submit();
}

void PointerInput::Submit() {
  EventSystem* es = EventSystem::Current();
  SceneObject* selected = es ? es->SelectedObject() : nullptr;
  if (!selected) return;
  BaseEventData data;
  EventDispatch::Run(selected, T::Submit, data);
}

const PointerEvent* PointerInput::Pointer(int pointerId) {
  auto& pointers = State().pointers;
  auto it = pointers.find(pointerId);
  // The pointer shows later events too, and is valid until the module state is reset.
  return it == pointers.end() ? nullptr : &it->second.data;
}

bool PointerInput::IsPointerOverObject(int pointerId) {
  const PointerEvent* d = Pointer(pointerId);
  return d && d->pointerEnter.Get() != nullptr;
}

}  // namespace engine
