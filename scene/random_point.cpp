/*
 * Hands out child transforms at random while counting the uses of each. GetRandomPoint shuffles
 * the list, takes the last live point whose count is 0 and raises that count; RemovePoint lowers
 * it again. OnCreate fills the list, and with an empty list the component's own transform is the
 * answer.
 */
#include "scene/random_point.h"

#include <random>

#include "platform/engine/scene_object.h"
#include "runtime/extensions/transform_extension_origin.h"

namespace {

// The integer random range [min, max).
int RangeInt(int min, int max) {
  // Seeded once, on first use, and shared by all RandomPoint components.
  static std::mt19937 generator(std::random_device{}());
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1: RangeInt(0, 4) yields 0 to 3.
  return std::uniform_int_distribution<int>(min, max - 1)(generator);
}

}  // namespace

int* RandomPoint::UseCounts::Find(const engine::Transform* ts) {
  for (Item& item : items_) {
    if (item.first.Get() == ts) return &item.second;
  }
  return nullptr;
}

int& RandomPoint::UseCounts::operator[](engine::Transform* ts) {
  if (int* count = Find(ts)) return *count;
  // The returned reference points into the vector, so use it before another transform is added,
  // which may move the items.
  return items_.emplace_back(engine::Ref<engine::Transform>(ts), 0).second;
}

void RandomPoint::OnCreate() {
  points.clear();
  for (engine::SceneObject* child : GetSceneObject()->Children()) points.emplace_back(child->Transform());
  usedPoints.clear();
}

void RandomPoint::ShufflePoint() {
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) std::swap(points[i], points[RangeInt(0, n)]);
}

int RandomPoint::UseCount(const engine::Transform* ts) {
  int* count = usedPoints.Find(ts);
  return count ? *count : 0;
}

engine::Transform* RandomPoint::GetRandomPoint() {
  ShufflePoint();
  engine::Transform* chosen = nullptr;
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    engine::Transform* point = it->Get();
    if (point && UseCount(point) == 0) {
      chosen = point;
      break;
    }
  }
  // This fallback ignores the count, so the own transform's count can rise above 1.
  if (!chosen) chosen = GetTransform();
  usedPoints[chosen] += 1;
  return chosen;
}

engine::Transform* RandomPoint::SetRandomPoint(engine::Transform* target) {
  engine::Transform* point = GetRandomPoint();
  TransformExtensionOrigin::ResetParent(target, point);
  return point;
}

bool RandomPoint::IsUsed(engine::Transform* ts) { return UseCount(ts) > 0; }

// A transform that was never counted is left alone (there is nothing to
// give back), as is a null one.
void RandomPoint::RemovePoint(engine::Transform* ts) {
  if (!ts) return;
  int* count = usedPoints.Find(ts);
  if (!count) return;
  // The count stops at 0 and its entry stays in the list.
  if (*count > 0) *count -= 1;
}
