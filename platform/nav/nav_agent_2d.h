#pragma once
// A walker on the x-y plane navigation mesh: path queries from its object's
// position, a destination it walks to at a fixed speed once per frame while
// enabled, and a warp. Queries work while the component is disabled; only
// the walking needs it enabled.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_path.h"

namespace nav {

class NavAgent2D : public engine::Component {
 public:
  static constexpr float kDefaultSpeed = 3.5f;

  NavAgent2D();

  // The mesh searched: the one set here, else the registry's current x-y mesh.
  void SetMesh(std::shared_ptr<const NavMeshData> mesh) { mesh_ = std::move(mesh); }
  std::shared_ptr<const NavMeshData> Mesh() const;

  // World units per second of scaled time.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }

  // The object's world x and y.
  engine::Vector2 Position() const;
  // Places the object at the point at once (its z kept) and drops the path;
  // true when the point is on the mesh.
  bool Warp(engine::Vector2 position);

  // Computes the path from the current position into path; true when there
  // is one (complete or partial). Without a mesh the path is cleared.
  bool CalculatePath(engine::Vector2 target, NavPath2D& path) const;

  // Starts walking along the path to target; false (and no path) when there
  // is none.
  bool SetDestination(engine::Vector2 target);
  // Where the walk ends: the path's last corner, which is the target snapped
  // to the mesh (or the reachable point nearest to it); the object's own
  // position when it has never had a path.
  engine::Vector2 Destination() const;
  // A walk is under way (the last corner not yet reached).
  bool HasPath() const { return next_ < path_.corners.size(); }
  const NavPath2D& Path() const { return path_; }
  PathStatus Status() const { return path_.status; }
  // Along the rest of the path; 0 without a walk.
  float RemainingDistance() const;
  void ResetPath();

 protected:
  void OnFrame() override;

 private:
  std::shared_ptr<const NavMeshData> mesh_;
  NavPath2D path_;
  size_t next_ = 0;  // corner being walked to
  float speed_ = kDefaultSpeed;
  bool stopped_ = false;
};

}  // namespace nav
