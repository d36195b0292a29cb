/*
 * Collects the badges below its object and passes each to the red-dot manager on creation;
 * AddItemToList only extends the list and registers nothing.
 */
#include "ui/red_dot/auto_register_red_item.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "ui/red_dot/red_dot_item.h"
#include "ui/red_dot/red_dot_manager.h"

void AutoRegisterRedItem::OnCreate() {
  for (RedDotItem* item : GetSceneObject()->GetAllInChildren<RedDotItem>(true)) Items.emplace_back(item);
  // Registering updates a badge at once, and its listeners could change Items during the loop. A
  // badge listed twice is ignored by AddRedItem.
  auto snapshot = Items;
  for (auto& item : snapshot) RedDotManager::Singleton()->AddRedItem(item.Get());
}

void AutoRegisterRedItem::AddItemToList() {
  for (RedDotItem* item : GetSceneObject()->GetAllInChildren<RedDotItem>(true)) {
    if (std::none_of(Items.begin(), Items.end(), [item](const auto& held) { return held.Get() == item; })) {
      Items.emplace_back(item);
    }
  }
}
