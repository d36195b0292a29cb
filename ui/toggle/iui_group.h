#pragma once
// The base of toggle groups: a list of toggles, the toggle selected last
// (CurrentToggle) and the one before it (PreToggle). To select a toggle is
// its OnSelect, to unselect it its OnUnSelect.
//
// The group starts in its first frame, after its toggles have registered in
// their creation step: the items are ordered by their transforms' sibling
// index (a stable sort, destroyed toggles last), then OnInit runs. Walks go
// by index and skip toggles whose component has been destroyed.
#include <climits>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ui/ui_event.h"
#include "ui/toggle/ui_toggle.h"

using ToggleEvent = engine::UIEvent<IUIToggle*>;

class IUIGroup : public engine::Component {
 public:
  int checkMax = INT_MAX;
  bool locked = false;
  bool inited = false;
  std::vector<ToggleRef> items;
  // Told the new current toggle after each selection. Shared, so a script
  // holding it keeps it alive.
  std::shared_ptr<ToggleEvent> OnValueChange = std::make_shared<ToggleEvent>();

  IUIToggle* CurrentToggle() const { return current_.Get(); }
  IUIToggle* PreToggle() const { return pre_.Get(); }

  int GetToggleOnCount() const;
  int GetToggleOffCount() const { return static_cast<int>(items.size()) - GetToggleOnCount(); }
  void ToggleAll(bool isForce);
  void UncheckAll();
  std::vector<IUIToggle*> GetAllChecked() const;
  IUIToggle* GetToggleById(int id) const;
  void SetToggleOnById(int id) { SetToggleOn(GetToggleById(id)); }
  // Null for an index outside the list (a negative one too).
  IUIToggle* GetToggle(int index) const;
  void SetToggleOnByIndex(int index) { SetToggleOn(GetToggle(index)); }
  void SetCurrent(IUIToggle* toggle, bool UnCheckPreToggle);
  void AddToggle(IUIToggle* toggle);
  void RemoveToggle(IUIToggle* toggle);
  void UpdateToggleState();
  void Toggle(IUIToggle* toggle, bool isOn);
  void SetCheckMax(int max) { checkMax = max; }
  bool IsMax() const { return GetToggleOnCount() >= checkMax; }

  virtual void OnInit() {}
  virtual void SetToggleOn(IUIToggle* toggle) {}
  virtual void SetToggleOff(IUIToggle* toggle) {}

 protected:
  IUIGroup() : engine::Component(engine::StepMask::None) {}

  void OnFirstFrame() override;
  void OnDestroy() override;
  // OnValueChange with the current toggle, when both are there.
  void NotifyValueChange();
  // Sets the current toggle without selecting anything.
  void RecordCurrent(IUIToggle* toggle) { current_ = toggle; }
  std::vector<IUIToggle*> LiveItems() const;

 private:
  void SortBySiblingIndex();

  ToggleRef current_;
  ToggleRef pre_;
};

// A radio group: exactly one toggle on; clicking the one that is on leaves it on.
class UIToggleGroup : public IUIGroup {
 public:
  void OnInit() override;
  void SetToggleOn(IUIToggle* toggle) override;
  void SetToggleOff(IUIToggle* toggle) override {}
};
