/*
 * Works out a badge's state from the manager's counts. The manager calls UpdateRedState on
 * registration and when a watched id is refreshed, and the badge then reads all its ids afresh.
 */
#include "ui/red_dot/red_dot_item.h"

#include <algorithm>
#include <string>

#include "platform/engine/scene_object.h"
#include "ui/red_dot/red_dot_manager.h"

void RedDotItem::OnCreate() { RedDotManager::Singleton()->AddRedItem(this); }

// A destroyed badge leaves the manager, so no record keeps it.
void RedDotItem::OnDestroy() {
  if (RedDotManager* manager = RedDotManager::m_Singleton.Get()) manager->RemoveRedItem(this);
}

void RedDotItem::UpdateRedState() {
  RedDotManager* manager = RedDotManager::Singleton();
  count = 0;
  isAllHaveRedInfo = true;
  std::vector<int> ids{functionId};
  ids.insert(ids.end(), functionIds.begin(), functionIds.end());
  for (int id : ids) {
    // Manually hidden ids are left out of the sum and do not clear isAllHaveRedInfo.
    if (id <= 0 || manager->IsManualHide(id)) continue;
    const int idCount = manager->GetRedInfo(id)->count;
    count += idCount;
    if (idCount <= 0) isAllHaveRedInfo = false;
  }
  if (count <= 0) {
    Hide();
    return;
  }
  // With counts 3 and 0 the sum is 3 but not every id has items, so the badge shows only if
  // IsAnyShow is set.
  Show(IsAnyShow || isAllHaveRedInfo);
  // Only the text is capped; count keeps the full sum.
  if (engine::Text* text = txt_count.Get()) text->SetText(std::to_string(std::min(MaxShowNumber, count)));
  OnValueChange.Invoke(this);
}

void RedDotItem::Show(bool show) {
  engine::SceneObject* badge = redObj.Get();
  // A badge object that was never set falls back to this object; one that was destroyed does not.
  if (!badge && !redObj.WasDestroyed()) badge = GetSceneObject();
  if (badge) badge->SetActive(show);
}
