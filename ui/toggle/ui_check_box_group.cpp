/*
 * Keeps the number of toggles on between CheckMin and CheckMax: OnInit corrects the starting
 * flags, and later requests are checked against the count before any toggle changes.
 */
#include "ui/toggle/ui_check_box_group.h"

void UICheckBoxGroup::OnInit() {
  checkMax = CheckMax();
  UpdateValidCheckCount();
  // UpdateValidCheckCount changed flags only; this brings the panels into line with them.
  UpdateToggleState();
  IUIToggle* lastOn = nullptr;
  for (IUIToggle* t : LiveItems()) {
    if (t->IsOn()) lastOn = t;
  }
  if (lastOn) RecordCurrent(lastOn);
}

void UICheckBoxGroup::UpdateValidCheckCount() {
  std::vector<IUIToggle*> live = LiveItems();
  if (live.empty()) return;
  int on = 0;
  for (IUIToggle* t : live) {
    if (!t->IsOn()) continue;
    if (on < CheckMax()) {
      ++on;
    } else {
      t->SetIsOn(false);
    }
  }
  // With a least of 2 and flags off, on, off, the first toggle is switched on. Too few toggles
  // simply all end up on.
  for (IUIToggle* t : live) {
    if (on >= CheckMin()) break;
    if (t->IsOn()) continue;
    t->SetIsOn(true);
    ++on;
  }
}

void UICheckBoxGroup::SetToggleOn(IUIToggle* toggle) {
  if (!toggle) return;
  const bool below = GetToggleOnCount() < checkMax;
  if (!below && !isRadio && !canOverWrite) return;
  locked = true;
  SetCurrent(toggle, !below);
  NotifyValueChange();
  locked = false;
}

void UICheckBoxGroup::SetToggleOff(IUIToggle* toggle) {
  if (!toggle) return;
  // In radio mode 1 > 1 fails, so the last toggle stays on.
  if (GetToggleOnCount() > CheckMin()) toggle->OnUnSelect();
}

void UICheckBoxGroup::NotifyToggleOn(IUIToggle* toggle) {
  if (!toggle) return;
  for (IUIToggle* t : LiveItems()) {
    if (t != toggle) t->OnUnSelect();
  }
  toggle->OnSelect();
}
