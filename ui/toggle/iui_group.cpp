/*
 * Keeps the shared bookkeeping of toggle groups and implements the group that has one toggle on.
 * Toggles enter through AddToggle; on the first frame the list is sorted and OnInit settles which
 * are on. Later, UIToggleGroup::SetToggleOn passes a request to SetCurrent, which does the
 * switching, and then tells listeners through NotifyValueChange. ToggleAll and UpdateToggleState
 * call the toggles directly, so neither changes the current toggle nor notifies.
 */
#include "ui/toggle/iui_group.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/engine/scene_object.h"

// A snapshot in item order, so a walk over it is not disturbed when a toggle's callback adds to or
// removes from items.
std::vector<IUIToggle*> IUIGroup::LiveItems() const {
  std::vector<IUIToggle*> out;
  for (const ToggleRef& item : items) {
    if (IUIToggle* t = item.Get()) out.push_back(t);
  }
  return out;
}

int IUIGroup::GetToggleOnCount() const {
  int on = 0;
  for (IUIToggle* t : LiveItems()) on += t->IsOn() ? 1 : 0;
  return on;
}

void IUIGroup::ToggleAll(bool isForce) {
  for (size_t i = 0; i < items.size(); ++i) {
    IUIToggle* t = items[i].Get();
    if (!t) continue;
    // Goes by position, not by how many are on: with checkMax 2 and no force, slots 0 and 1 are
    // selected and later ones unselected. The signed cast makes a negative checkMax unselect them
    // all.
    if (isForce || static_cast<int64_t>(i) < checkMax) {
      t->OnSelect();
    } else {
      t->OnUnSelect();
    }
  }
}

void IUIGroup::UncheckAll() {
  for (IUIToggle* t : LiveItems()) t->OnUnSelect();
  current_ = nullptr;
  pre_ = nullptr;
}

std::vector<IUIToggle*> IUIGroup::GetAllChecked() const {
  std::vector<IUIToggle*> out;
  for (IUIToggle* t : LiveItems()) {
    if (t->IsOn()) out.push_back(t);
  }
  return out;
}

IUIToggle* IUIGroup::GetToggleById(int id) const {
  for (IUIToggle* t : LiveItems()) {
    if (t->Id() == id) return t;
  }
  return nullptr;
}

IUIToggle* IUIGroup::GetToggle(int index) const {
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return items[index].Get();
}

void IUIGroup::SetCurrent(IUIToggle* toggle, bool UnCheckPreToggle) {
  if (UnCheckPreToggle) {
    if (IUIToggle* current = current_.Get()) current->OnUnSelect();
  }
  // Must come before current_ is overwritten. Reselecting the current toggle with UnCheckPreToggle
  // turns it off and on again, and pre_ then names that same toggle.
  pre_ = current_;
  current_ = toggle;
  if (toggle) toggle->OnSelect();
}

void IUIGroup::AddToggle(IUIToggle* toggle) {
  if (!toggle) return;
  if (std::any_of(items.begin(), items.end(), [toggle](const ToggleRef& r) { return r.Is(toggle); })) return;
  // Counted before the newcomer joins: with checkMax 1 and one toggle on, it is added switched
  // off.
  if (GetToggleOnCount() >= checkMax) toggle->OnUnSelect();
  items.emplace_back(toggle);
}

void IUIGroup::RemoveToggle(IUIToggle* toggle) {
  if (!toggle) return;
  auto it = std::find_if(items.begin(), items.end(), [toggle](const ToggleRef& r) { return r.Is(toggle); });
  if (it == items.end()) return;
  items.erase(it);
  if (pre_.Is(toggle)) pre_ = nullptr;
  if (current_.Is(toggle)) current_ = nullptr;
}

void IUIGroup::UpdateToggleState() {
  for (size_t i = 0; i < items.size(); ++i) {
    IUIToggle* t = items[i].Get();
    if (!t) continue;
    if (t->IsOn()) {
      t->OnSelect();
    } else {
      t->OnUnSelect();
    }
  }
}

void IUIGroup::Toggle(IUIToggle* toggle, bool isOn) {
  if (isOn) {
    SetToggleOn(toggle);
  } else {
    SetToggleOff(toggle);
  }
}

void IUIGroup::NotifyValueChange() {
  IUIToggle* current = current_.Get();
  if (OnValueChange && current) OnValueChange->Invoke(current);
}

// The order toggles have among their siblings. The keys are taken once and
// the sort is stable, so equal keys keep their registration order.
void IUIGroup::SortBySiblingIndex() {
  std::vector<std::pair<int, ToggleRef>> keyed;
  for (const ToggleRef& item : items) {
    IUIToggle* t = item.Get();
    engine::Transform* transform = t ? t->GetTransform() : nullptr;
    keyed.emplace_back(transform ? transform->SiblingIndex() : INT_MAX, item);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  items.clear();
  for (auto& [key, item] : keyed) items.push_back(item);
}

void IUIGroup::OnFirstFrame() {
  inited = true;
  // OnInit needs the sorted list, since UIToggleGroup falls back to the first live item.
  SortBySiblingIndex();
  OnInit();
}

void IUIGroup::OnDestroy() {
  pre_ = nullptr;
  current_ = nullptr;
  OnValueChange = nullptr;
  items.clear();
}

void UIToggleGroup::OnInit() {
  checkMax = 1;
  std::vector<IUIToggle*> live = LiveItems();
  if (live.empty()) return;
  // With toggles off, on, on, the second is chosen and the third unselected; with none on, the
  // first is chosen.
  IUIToggle* chosen = live.front();
  for (IUIToggle* t : live) {
    if (t->IsOn()) {
      chosen = t;
      break;
    }
  }
  for (IUIToggle* t : live) {
    if (t != chosen) t->OnUnSelect();
  }
  chosen->OnSelect();
  // Unlike SetCurrent, this leaves pre_ empty, and listeners hear nothing at startup.
  RecordCurrent(chosen);
}

void UIToggleGroup::SetToggleOn(IUIToggle* toggle) {
  if (!toggle) return;
  locked = true;
  SetCurrent(toggle, true);
  NotifyValueChange();
  locked = false;
}
