#pragma once
// Delivers the guide's simulated clicks through the tutorial's full-screen
// blocker "Panel_Guide_InputBlock".
//
// ClickAt (x, y, validCheck, penetrateCheck):
//   1. touches drive the mouse; a pointer event at (x, y) (also its press
//      position) for the current event system;
//   2. every UI element under the point, front first; the first hit named
//      "Panel_Guide_InputBlock" becomes the event's current raycast;
//   3. validCheck (event, "", false) answering true keeps the click on the
//      blocker: nothing more;
//   4. nothing more without penetrateCheck, when it answers false, or
//      without hits;
//   5. the first hit that is not the blocker, whose object carries no
//      ClickThrough and that validCheck (event, name, true) accepts (every
//      hit is skipped without validCheck) is the candidate:
//   6. the click goes to the candidate when it carries a button, otherwise
//      to its nearest ancestor carrying one, otherwise nowhere; no other
//      candidate is tried.
// A button is the toolkit's button or the host's ButtonEx. A script callback
// that throws ends the operation with its error.
#include "platform/engine/component.h"
#include "ui/guide_delegates.h"

class InputSimulator : public engine::Component {
 public:
  static constexpr const char* kBlockerName = "Panel_Guide_InputBlock";

  InputSimulator() : engine::Component(engine::StepMask::None) {}

  void ClickAt(float x, float y, const DelegateClickCheck& validCheckFunc,
               const DelegatePenetrateCheck& penetrateCheckFunc);

  // Whether the object carries a button (toolkit or host).
  static bool CarriesButton(const engine::SceneObject* o);
};
