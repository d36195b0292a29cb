/*
 * InitTabBtns fills btnsArray with tabs, reusing those still alive, and runs the callback on each
 * one again. UpdateChoose then walks that array to switch the chosen and normal pictures.
 * InitTabBtns doesn't apply the choice itself, so SetCurChoose or UpdateChoose has to follow it.
 */
#include "ui/tab_group.h"

#include <stdexcept>
#include <string>

#include "boot/resource_mgr.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/clone.h"

void TabGroup::InitTabBtns(int nCount) {
  engine::SceneObject* root = btnRoot.Get();
  if (!root) {
    engine::EngineLog::Error("TabGroup on \"" + Name() + "\": btnRoot is not set");
    return;
  }
  if (!onCreateItem) {
    engine::EngineLog::Error("TabGroup on \"" + Name() + "\": onCreateItem is not set");
    return;
  }
  if (nCount < 0) nCount = 0;
  // Negative means not counted yet. Counting once matters because clones go under the same root: a
  // template with three clones would count as 4 and switch to the children's way.
  if (oriBtnItemCount < 0) {
    oriBtnItemCount = root->ChildCount();
    bCreateItem = oriBtnItemCount == 1;
  }
  // Grows only; a smaller count leaves the later tabs in their slots, untouched.
  if (static_cast<int>(btnsArray.size()) < nCount) btnsArray.resize(static_cast<size_t>(nCount));
  btnCount = nCount;
  for (int index = 0; index < nCount; ++index) {
    engine::SceneObject* tab = btnsArray[index].Get();
    if (!tab) {
      tab = bCreateItem ? engine::Instantiate(btnItem.Get(), root) : root->Child(index);
      if (!tab) {
        engine::EngineLog::Error("TabGroup on \"" + Name() + "\": no tab " + std::to_string(index) + " of " +
                                 std::to_string(nCount) + (bCreateItem ? " (no template)" : " under btnRoot"));
        break;
      }
      btnsArray[index] = tab;
    }
    tab->SetActive(true);
    // Run from a copy, so a callback that replaces or clears onCreateItem doesn't destroy the
    // function being run; the test covers one cleared by an earlier tab.
    CreateItem fill = onCreateItem;
    if (fill) fill(tab, index);
  }
  // Hidden only after the loop, once the clones have been made from it.
  if (oriBtnItemCount == 1) {
    if (engine::SceneObject* item = btnItem.Get()) item->SetActive(false);
  }
}

void TabGroup::SetCurChoose(int index) {
  curChooseIndex = index;
  UpdateChoose();
}

void TabGroup::UpdateChoose() {
  for (size_t i = 0; i < btnsArray.size(); ++i) {
    engine::SceneObject* tab = btnsArray[i].Get();
    if (!tab) continue;
    const bool chosen = static_cast<int>(i) == curChooseIndex;
    engine::SceneObject* choose = tab->FindChild("img_choose");
    engine::SceneObject* normal = tab->FindChild("img_normal");
    if (!choose || !normal) {
      engine::EngineLog::Error("TabGroup on \"" + Name() + "\": tab " + std::to_string(i) +
                               " lacks \"img_choose\" or \"img_normal\"");
    }
    if (choose) choose->SetActive(chosen);
    if (normal) normal->SetActive(!chosen);
  }
}

engine::SceneObject* TabGroup::GetItem(int index) const {
  if (index < 0 || index >= static_cast<int>(btnsArray.size())) {
    throw std::out_of_range("TabGroup.GetItem: index " + std::to_string(index) + " outside the " +
                            std::to_string(btnsArray.size()) + " tabs");
  }
  // Null for a slot whose tab was destroyed or never made.
  return btnsArray[index].Get();
}

void TabGroup::OnDestroy() {
  onCreateItem = nullptr;
  for (auto& tab : btnsArray) AAHelper::ResourceMgr::DestroyInstantiatePrefab(tab.Get());
}
