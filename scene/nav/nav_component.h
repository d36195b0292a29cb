#pragma once
// Walks a 2D character along a navigation path, or straight to a point, at a
// fixed speed once per frame, facing one of four diagonals (a mirrored X
// scale and a front or back walk clip), and tells the scripts how the walk
// ended: 0 arrived, -1 broken off. It also plays named skeleton clips for
// the scripts, with an optional callback when the clip has run (an end tween
// of the clip's length; a newer clip, StopNav and destruction kill it, so an
// older clip never calls a newer callback).
//
// The character moves parallel to the current path segment; a corner is left
// behind when its progress along the segment passes it, and arrival comes at
// the first step after the last corner, or when the position meets the
// destination within 1e-5 on both axes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"
#include "scene/nav/nav_direction.h"

namespace engine {
class SkeletonComponent;
class SkeletonState;
}  // namespace engine
namespace nav {
class NavAgent2D;
struct NavPath2D;
}  // namespace nav
class WalkRegionDetector;

class NavComponent : public engine::Component {
 public:
  using Vector2 = engine::Vector2;
  // True breaks the walk off at once.
  using cbOuterBreack = std::function<bool()>;

  // A target this near (squared distance below 400) replaces the path's last
  // corner exactly.
  static constexpr float kExactTargetSquared = 400;
  static constexpr float kMaxPlaybackRate = 3;

  NavComponent() : engine::Component(engine::StepMask::Frame) {}

  std::function<void(int)> cbArrived;
  std::function<void()> cbPlayAniEnd;
  std::function<void(int)> cbOnForwardChange;  // kept for the scripts; never called here
  float moveSpeed = 3;

  void Init(nav::NavAgent2D* navMeshAgent2D, WalkRegionDetector* walkDetector,
            engine::SkeletonComponent* skeletonAnimation);
  // nearThreshold is accepted and has no effect.
  void NavToPositon(bool bNav, float destX, float destY, std::function<void(int)> cbArrive, std::string frontWalkAnim,
                    std::string backWalkAnim, cbOuterBreack outerbeak, float nearThreshold, bool ignoreRegionDetect);
  void BreakNav();
  void StopNav();
  void SetAnimation(engine::SkeletonComponent* animation);
  // 0..3 set the X scale 1, -1, -1, 1; other values are only stored.
  void SetDir(NavDirection dir);
  NavDirection GetDir() const { return _curForward; }
  void SetDirScaleX(float right_up, float left_up, float left_down, float right_down);
  void UpdateMoveAnimDir(Vector2 curPos, Vector2 targetPos, const std::string& frontWalkAnim,
                         const std::string& backWalkAnim);
  void PlayAnimation(const std::string& animName, bool bLoop, float timeScale, std::function<void()> cbEnd,
                     float speedScale);
  // A null dir is refused with an error.
  void PlayAnimAndSetDir(const std::optional<std::string>& dir, const std::string& animFront, const std::string& animBack, bool bLoop,
                         float timeScale, std::function<void()> cb_playEnd);

  static bool IsZero(float value);
  static bool IsVectorEquals(Vector2 a, Vector2 b);
  static NavDirection FastGetDirection(Vector2 curPoint, Vector2 targetPoint);

  // For tests and the scripts' tools.
  bool IsNaving() const { return _bIsNaving; }
  const std::vector<Vector2>& NavPoints() const { return _navPoints; }
  Vector2 TrueDestination() const { return _trueDestination; }
  int CurCornerIndex() const { return _curCornerIndex; }
  const tween::TweenHandle& EndTween() const { return endTween_; }

 protected:
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void WalkStep();
  // Steps 5 and 6: the corner K walked to, the segment start F, the index.
  void ReadCorners(Vector2 p, Vector2& from, Vector2& corner);
  void EndWalk(int result);
  void SetDetect(bool on);
  void KillEndTween();
  nav::NavAgent2D& Agent();
  WalkRegionDetector& Detector();

  std::shared_ptr<engine::SkeletonState> _skeloAnimationState;
  engine::Ref<engine::SkeletonComponent> _skeletonAnimation;
  engine::Ref<nav::NavAgent2D> navMeshAgent2D;
  engine::Ref<WalkRegionDetector> _walkDetector;
  NavDirection _curForward = NavDirection::None;
  std::shared_ptr<nav::NavPath2D> _navPath;
  Vector2 _targetPos;
  Vector2 _trueDestination;
  int _curCornerIndex = 0;
  bool _bIsNaving = false;
  Vector2 _tempPathDir;
  Vector2 _actor2PointDir;
  Vector2 _moveDelta;
  std::vector<Vector2> _navPoints;
  std::string _frontWalkAnim;
  std::string _backWalkAnim;
  bool _ignoreRegionDetect = false;
  cbOuterBreack _cbOuterBreack;
  float _right_up = 1;
  float _left_up = -1;
  float _left_down = -1;
  float _right_down = 1;
  tween::TweenHandle endTween_;
};
