/*
 * Walks an object along a path over the x-y mesh. SetDestination fills path_ through CalculatePath
 * and points next_ at the corner to head for; OnFrame then moves the object and advances next_
 * until it passes the last corner, which ends the walk. The corners stay stored after arrival, so
 * Destination still reports the end point until a reset or a new request.
 */
#include "platform/nav/nav_agent_2d.h"

#include "platform/engine/frame_time.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_mesh_registry.h"

namespace nav {

NavAgent2D::NavAgent2D() : engine::Component(engine::StepMask::Frame) {}

std::shared_ptr<const NavMeshData> NavAgent2D::Mesh() const {
  return mesh_ ? mesh_ : NavMeshRegistry::Current(NavPlane::XY);
}

engine::Vector2 NavAgent2D::Position() const { return GetTransform()->Position().XY(); }

bool NavAgent2D::Warp(engine::Vector2 position) {
  // The old path starts elsewhere and would pull the object away from the new point.
  ResetPath();
  engine::Transform* transform = GetTransform();
  transform->SetPosition({position.x, position.y, transform->Position().z});
  const auto mesh = Mesh();
  return mesh && mesh->IsOnMesh(position);
}

bool NavAgent2D::CalculatePath(engine::Vector2 target, NavPath2D& path) const {
  path.Clear();
  const auto mesh = Mesh();
  if (!mesh) return false;
  const NavPath found = mesh->CalculatePath(Position(), target);
  path.status = found.status;
  for (const engine::Vector3& corner : found.corners) path.corners.push_back(corner.XY());
  return path.status != PathStatus::Invalid;
}

bool NavAgent2D::SetDestination(engine::Vector2 target) {
  const bool found = CalculatePath(target, path_);
  // The first corner is where the agent stands.
  next_ = found ? 1 : 0;
  if (!found) path_.Clear();
  return found;
}

engine::Vector2 NavAgent2D::Destination() const {
  return path_.corners.empty() ? Position() : path_.corners.back();
}

float NavAgent2D::RemainingDistance() const {
  // Guards the corner access below: next_ equals the corner count once a walk has ended.
  if (!HasPath()) return 0;
  float distance = engine::Vector2::Distance(Position(), path_.corners[next_]);
  for (size_t i = next_ + 1; i < path_.corners.size(); ++i) {
    distance += engine::Vector2::Distance(path_.corners[i - 1], path_.corners[i]);
  }
  return distance;
}

void NavAgent2D::ResetPath() {
  path_.Clear();
  next_ = 0;
}

void NavAgent2D::OnFrame() {
  if (stopped_ || !HasPath()) return;
  engine::Transform* transform = GetTransform();
  engine::Vector2 position = Position();
  float step = speed_ * engine::FrameTime::DeltaTime();
  while (step > 0 && HasPath()) {
    const engine::Vector2 corner = path_.corners[next_];
    const float distance = engine::Vector2::Distance(position, corner);
    // Reaching a corner spends only the distance to it, so one frame can pass several: with a step
    // of 0.35 and a corner 0.2 away, 0.15 is left for the next leg. A distance of zero also lands
    // here, which keeps it out of the division below.
    if (distance <= step) {
      position = corner;
      step -= distance;
      ++next_;
    } else {
      position += (corner - position) * (step / distance);
      step = 0;
    }
  }
  transform->SetPosition({position.x, position.y, transform->Position().z});
}

}  // namespace nav
