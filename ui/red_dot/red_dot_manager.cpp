/*
 * Holds the counts per function id and the registered badges, and connects the two. A count change
 * goes into the id's record, is mirrored to the manual-hide helper if there is one, and then
 * reaches the watching badges through Refresh. Badges read the counts back through GetRedInfo and
 * IsManualHide, so both must be up to date before Refresh runs.
 */
#include "ui/red_dot/red_dot_manager.h"

#include <algorithm>

#include "ui/red_dot/red_dot_item.h"

std::shared_ptr<RedDotInfo> RedDotManager::GetRedInfo(int functionId) {
  // operator[] inserts an empty entry for a new id and the next line fills it, so callers can use
  // the result without a null check. Merely asking for an id creates its record.
  auto& info = redInfos[functionId];
  if (!info) info = std::make_shared<RedDotInfo>(functionId);
  return info;
}

void RedDotManager::Refresh(int functionId) { GetRedInfo(functionId)->UpdateItems(); }

void RedDotManager::AddRed(int functionId, int count, bool updateView) {
  if (count <= 0) return;
  GetRedInfo(functionId)->count += count;
  if (_manualHideRed) _manualHideRed->AddRed(functionId, count);
  if (updateView) Refresh(functionId);
}

void RedDotManager::SetRed(int functionId, int count, bool updateView) {
  auto info = GetRedInfo(functionId);
  // An unchanged count returns before the refresh, even when updateView is set.
  if (info->count == count) return;
  info->count = count;
  if (_manualHideRed) _manualHideRed->SetRed(functionId, count);
  if (updateView) Refresh(functionId);
}

void RedDotManager::RemoveRed(int functionId, int count) {
  if (count <= 0) return;
  auto info = GetRedInfo(functionId);
  // Stops at zero: removing 5 from 3 leaves 0.
  info->count = std::max(0, info->count - count);
  if (_manualHideRed) _manualHideRed->RemoveRed(functionId, count);
  Refresh(functionId);
}

void RedDotManager::ResetRed(int functionId) {
  auto info = GetRedInfo(functionId);
  if (info->count <= 0) return;
  info->count = 0;
  // Resetting a pending count also lifts the id's manual hide, before Refresh so that the badges
  // see it; an id already at 0 returns above with its hide unchanged.
  if (_manualHideRed) _manualHideRed->SetManualHide(functionId, false);
  Refresh(functionId);
}

void RedDotManager::ResetAllRedDotCount() {
  for (auto& [id, info] : redInfos) info->count = 0;
  // Hiding deactivates objects, which can run code that adds or removes badges, so the loop works
  // on a copy of references and skips those that have died.
  std::vector<engine::Ref<RedDotItem>> badges;
  for (auto& [id, item] : redItems) badges.push_back(item);
  for (auto& item : badges) {
    if (RedDotItem* live = item.Get()) live->Hide();
  }
  if (_manualHideRed) _manualHideRed->Dispose();
}

void RedDotManager::SetManualHide(int functionId, bool isHide, bool updateView) {
  if (!_manualHideRed) return;
  _manualHideRed->SetManualHide(functionId, isHide);
  if (updateView) Refresh(functionId);
}

bool RedDotManager::IsManualHide(int functionId) {
  return _manualHideRed ? _manualHideRed->IsManualHide(functionId) : false;
}

std::vector<int> RedDotManager::WatchedIds(const RedDotItem& item) {
  std::vector<int> ids{item.functionId};
  // Must list the same ids as RedDotItem::UpdateRedState, or a badge would count an id whose
  // refreshes never reach it.
  ids.insert(ids.end(), item.functionIds.begin(), item.functionIds.end());
  return ids;
}

void RedDotManager::AddRedItem(RedDotItem* item) {
  if (!item || item->IsDestroyed()) return;
  if (redItems.count(item->InstanceId())) return;
  // Stored before UpdateRedState, which may activate the badge's object and so run its OnCreate;
  // that calls back here and must find the badge already registered.
  redItems[item->InstanceId()] = item;
  for (int id : WatchedIds(*item)) GetRedInfo(id)->AddRedItem(item);
  item->UpdateRedState();
}

void RedDotManager::RemoveRedItem(RedDotItem* item) {
  if (!item) return;
  auto it = redItems.find(item->InstanceId());
  if (it == redItems.end()) return;
  redItems.erase(it);
  // Uses the badge's present ids, so they must be those it was added with for every record to let
  // it go.
  for (int id : WatchedIds(*item)) GetRedInfo(id)->RemoveRedItem(item);
}

void RedDotManager::ShowRedInEditor() {
  // Rebuilds both lists from scratch as a snapshot; they do not follow later changes.
  itemList.clear();
  infoList.clear();
  for (auto& [id, item] : redItems) itemList.push_back(item);
  for (auto& [id, info] : redInfos) {
    if (id > 0) infoList.push_back(info);
  }
}
