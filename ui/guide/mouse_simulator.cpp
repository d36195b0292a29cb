/*
 * Forwards clicks to the component added at initialisation; when the reference yields none, the
 * click is dropped without a log line.
 */
#include "ui/guide/mouse_simulator.h"

void MouseSimulator::OnInit() { _InputSimulator = GetSceneObject()->Add<InputSimulator>(); }

void MouseSimulator::SendClickEvent(float x, float y, const DelegateClickCheck& validCheckFunc,
                                    const DelegatePenetrateCheck& penetrateCheckFunc) {
  if (InputSimulator* s = _InputSimulator.Get()) s->ClickAt(x, y, validCheckFunc, penetrateCheckFunc);
}
