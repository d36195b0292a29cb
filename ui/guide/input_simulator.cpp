/*
 * Turns a screen point into a click on the UI object behind a blocker, with the caller's callbacks
 * deciding. validCheckFunc has two roles: called first with false, a true result ends the call;
 * called per hit with true, a true result accepts that hit. Between them penetrateCheckFunc must
 * agree, or nothing is clicked.
 */
#include "ui/guide/input_simulator.h"

#include <vector>

#include "platform/engine/input/input.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/event_dispatch.h"
#include "platform/engine/ui/event_system.h"
#include "ui/buttons/button_ex.h"
#include "ui/click_through.h"

bool InputSimulator::CarriesButton(const engine::SceneObject* o) {
  return o && (o->Get<engine::Button>() != nullptr || o->Get<ButtonEx>() != nullptr);
}

namespace {
// The candidate itself when it carries a button, else its nearest ancestor
// that does (not only the direct parent: a button two levels up still gets it).
engine::SceneObject* ClickTarget(engine::SceneObject* candidate) {
  for (engine::SceneObject* o = candidate; o; o = o->Parent()) {
    if (InputSimulator::CarriesButton(o)) return o;
  }
  return nullptr;
}
}  // namespace

void InputSimulator::ClickAt(float x, float y, const DelegateClickCheck& validCheckFunc,
                             const DelegatePenetrateCheck& penetrateCheckFunc) {
  engine::Input::SetSimulateMouseWithTouches(true);
  engine::EventSystem* es = engine::EventSystem::Current();
  if (!es) return;
  engine::PointerEvent data;
  data.position = data.pressPosition = {x, y};
  std::vector<engine::RaycastResult> hits;
  es->RaycastAll(data, hits);
  // The first hit with the blocker's name is recorded in data before the callbacks run, since both
  // receive data, and it is skipped as a candidate later.
  for (const engine::RaycastResult& hit : hits) {
    if (engine::SceneObject* o = hit.object.Get(); o && o->Name() == kBlockerName) {
      data.pointerCurrentRaycast = hit;
      break;
    }
  }
  if (validCheckFunc && validCheckFunc(&data, "", false)) return;
  if (!penetrateCheckFunc || !penetrateCheckFunc(&data) || hits.empty()) return;
  engine::SceneObject* blocker = data.pointerCurrentRaycast.object.Get();
  for (const engine::RaycastResult& hit : hits) {
    engine::SceneObject* o = hit.object.Get();
    // Without a validCheckFunc no hit can be accepted. Objects with a ClickThrough are passed over
    // too.
    if (!o || o == blocker || !validCheckFunc || o->Get<ClickThrough>()) continue;
    if (!validCheckFunc(&data, o->Name(), true)) continue;
    if (engine::SceneObject* target = ClickTarget(o)) {
      engine::EventDispatch::Run(target, engine::EventTriggerType::PointerClick, data);
    }
    // Reached even when the accepted hit has no button on itself or above it, so later hits are
    // not tried.
    return;  // the first candidate only
  }
}
