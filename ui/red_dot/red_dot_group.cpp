/*
 * Polls a list of objects and switches one badge on or off to match. OnFrame gathers time and
 * calls UpdateState once per interval, so a state set through Show or Hide lasts only until the
 * next check.
 */
#include "ui/red_dot/red_dot_group.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/frame_time.h"

void RedDotGroup::OnCreate() {
  const std::string& name = GetSceneObject()->Name();
  if (!redObj) throw std::runtime_error(name + " ： 没有指定红点对象 ");
  if (redObj.Get() == GetSceneObject()) throw std::runtime_error(name + " ： 红点对象不能指定自己，否则，隐藏之后 不会再次显示 ");
}

void RedDotGroup::OnFrame() {
  time += engine::FrameTime::DeltaTime();
  if (time < interval) return;
  time = 0;
  UpdateState();
}

void RedDotGroup::UpdateState() {
  engine::SceneObject* badge = redObj.Get();
  if (!badge) return;
  // Destroyed entries count as inactive. ActiveSelf reads the object's own flag, so one under an
  // inactive parent still counts.
  bool any = std::any_of(items.begin(), items.end(), [](const auto& item) { return item && item->ActiveSelf(); });
  badge->SetActive(any);
}

void RedDotGroup::Hide() {
  if (engine::SceneObject* badge = redObj.Get()) badge->SetActive(false);
}

void RedDotGroup::Show(bool show) {
  if (engine::SceneObject* badge = redObj.Get()) badge->SetActive(show);
}

void RedDotGroup::AddItem(engine::SceneObject* object) {
  if (!object) return;
  // Keeps entries unique, which lets RemoveItem stop at its first match.
  if (std::any_of(items.begin(), items.end(), [object](const auto& item) { return item.Get() == object; })) return;
  items.emplace_back(object);
}

void RedDotGroup::RemoveItem(engine::SceneObject* object) {
  if (!object) return;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].Get() != object) continue;
    // Filling the gap from the end avoids shifting the rest but changes the order; for the last
    // entry it is a harmless self-assignment.
    items[i] = items.back();
    items.pop_back();
    return;
  }
}
