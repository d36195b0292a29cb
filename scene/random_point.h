#pragma once
// Free spawn points among an object's children. The points are the direct
// children at creation, in sibling order; each hand-out counts a use of the
// point, and a point is free while its count is 0. When every point is in
// use the component's own transform is handed out (and counted).
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

class RandomPoint : public engine::Component {
 public:
  RandomPoint() : engine::Component(engine::StepMask::None) {}

  // Use counts by transform, in the order first counted.
  class UseCounts {
   public:
    using Item = std::pair<engine::Ref<engine::Transform>, int>;
    // Null when the transform has never been counted.
    int* Find(const engine::Transform* ts);
    int& operator[](engine::Transform* ts);
    void clear() { items_.clear(); }
    const std::vector<Item>& Items() const { return items_; }
    void Assign(std::vector<Item> items) { items_ = std::move(items); }

   private:
    std::vector<Item> items_;
  };

  std::vector<engine::Ref<engine::Transform>> points;
  UseCounts usedPoints;

  // Swaps each position with a uniformly drawn one (engine random range).
  void ShufflePoint();
  engine::Transform* GetRandomPoint();
  // GetRandomPoint, then moves target under the point with its local
  // placement reset; returns the point.
  engine::Transform* SetRandomPoint(engine::Transform* target);
  void RemovePoint(engine::Transform* ts);
  bool IsUsed(engine::Transform* ts);
  void RemoveAllPoints() { usedPoints.clear(); }

 protected:
  void OnCreate() override;

 private:
  int UseCount(const engine::Transform* ts);
};
