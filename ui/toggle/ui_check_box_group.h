#pragma once
// A toggle group that is a radio group by default and otherwise a check-box
// group with a least and a most number of toggles on; at the most, a new
// selection replaces the current toggle (canOverWrite) or is refused.
//
// At start the group records the last toggle left on as its current toggle,
// in either mode, so an overwrite at the most always has one to replace.
#include "ui/toggle/iui_group.h"

class UICheckBoxGroup : public IUIGroup {
 public:
  bool isRadio = true;
  int m_checkMin = 1;
  int m_checkMax = 99;
  bool canOverWrite = true;

  int CheckMin() const { return isRadio ? 1 : m_checkMin; }
  int CheckMax() const { return isRadio ? 1 : m_checkMax; }
  bool CanOverWrite() const { return isRadio || canOverWrite; }

  void OnInit() override;
  // Flags only: keeps the first CheckMax toggles on, then switches toggles on
  // in order until CheckMin are on.
  void UpdateValidCheckCount();
  void SetToggleOn(IUIToggle* toggle) override;
  void SetToggleOff(IUIToggle* toggle) override;
  // Every other toggle unselected, this one selected; the current toggle stays.
  void NotifyToggleOn(IUIToggle* toggle);
};
