/*
 * Walks an object along corner points and keeps its clip and horizontal flip in line with its
 * heading. NavToPositon builds the corner list, either from the navigation agent's path or as a
 * straight line, and OnFrame then runs WalkStep until the walk ends. Each step lets ReadCorners
 * choose the segment, updates the facing and moves the transform directly. The arrival callback
 * gets 0 for arrival and -1 for a broken walk. PlayAnimation serves both the walk and outside
 * callers, so they share one end callback and one end tween.
 */
#include "scene/nav/nav_component.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/routine.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/nav/nav_agent_2d.h"
#include "platform/nav/nav_path.h"
#include "platform/tween/tweens.h"
#include "runtime/extensions/missing_object.h"
#include "runtime/extensions/quorv_object_extends.h"
#include "runtime/extensions/quorv_object_extends_ex.h"
#include "scene/sorting/walk_region_detector.h"

namespace {

using engine::Vector2;

constexpr float kZero = 1e-5f;

// (b - a) / |b - a| when the length is above 1e-5, else (0, 0).
Vector2 Unit(Vector2 a, Vector2 b) {
  const Vector2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  return length > kZero ? Vector2(d.x / length, d.y / length) : Vector2(0, 0);
}

// A walk without a path reports arrival on the next frame, as the scripts
// expect (they know only 0 and -1).
engine::Routine ArriveNextFrame(std::function<void(int)> cbArrived) {
  co_await engine::NextFrame{};
  if (cbArrived) cbArrived(0);
}

}  // namespace

bool NavComponent::IsZero(float value) { return std::fabs(value) < kZero; }

bool NavComponent::IsVectorEquals(Vector2 a, Vector2 b) { return IsZero(a.x - b.x) && IsZero(a.y - b.y); }

// The signs of dx and dy pick the quadrant: from (0, 0) to (3, -1) the slope is negative and dx
// positive, which gives RIGHT_DOWN. Level movement counts as up, to the left or right, and equal
// points give RIGHT_UP.
NavDirection NavComponent::FastGetDirection(Vector2 curPoint, Vector2 targetPoint) {
  const float dx = targetPoint.x - curPoint.x;
  const float dy = targetPoint.y - curPoint.y;
  if (IsZero(dx)) return dy >= 0 ? NavDirection::RIGHT_UP : NavDirection::RIGHT_DOWN;
  if (IsZero(dy)) return dx < 0 ? NavDirection::LEFT_UP : NavDirection::RIGHT_UP;
  if (dy / dx >= 0) return dy > 0 ? NavDirection::RIGHT_UP : NavDirection::LEFT_DOWN;
  return dx > 0 ? NavDirection::RIGHT_DOWN : NavDirection::LEFT_UP;
}

void NavComponent::Init(nav::NavAgent2D* agent, WalkRegionDetector* walkDetector,
                        engine::SkeletonComponent* skeletonAnimation) {
  navMeshAgent2D = agent;
  _walkDetector = walkDetector;
  SetAnimation(skeletonAnimation);
}

void NavComponent::SetAnimation(engine::SkeletonComponent* animation) {
  _skeletonAnimation = animation;
  _skeloAnimationState = animation ? animation->Runtime().SharedState() : nullptr;
}

nav::NavAgent2D& NavComponent::Agent() { return *extensions::Require(navMeshAgent2D.Get(), "2D navigation agent"); }

WalkRegionDetector& NavComponent::Detector() {
  return *extensions::Require(_walkDetector.Get(), "walk region detector");
}

void NavComponent::SetDetect(bool on) { Detector().SetDetectorEnable(on); }

void NavComponent::NavToPositon(bool bNav, float destX, float destY, std::function<void(int)> cbArrive,
                                std::string frontWalkAnim, std::string backWalkAnim, cbOuterBreack outerbeak,
                                float /*nearThreshold*/, bool ignoreRegionDetect) {
  _targetPos = {destX, destY};
  // Cleared first, so a failure while preparing the new walk leaves no old walk running. The
  // previous arrival callback is replaced without being called.
  _bIsNaving = false;
  cbArrived = std::move(cbArrive);
  _cbOuterBreack = std::move(outerbeak);
  nav::NavAgent2D& agent = Agent();
  if (bNav) {
    agent.SetEnabled(true);
    _navPath = QuorvObjectExtends_Ex::CalNav2dPath2(&agent, destX, destY);
  }
  // The agent is enabled only to compute the path; WalkStep moves the transform itself.
  agent.SetEnabled(false);
  _curCornerIndex = 0;
  _frontWalkAnim = std::move(frontWalkAnim);
  _backWalkAnim = std::move(backWalkAnim);
  _ignoreRegionDetect = ignoreRegionDetect;
  const Vector2 p = GetTransform()->Position().XY();
  if (!bNav) {
    _trueDestination = _targetPos;
    // The first corner is the walker's own position; ReadCorners passes it because the direction
    // to it is zero.
    _navPoints = {p, _targetPos};
    _bIsNaving = true;
    return;
  }
  if (_navPath && _navPath->corners.size() >= 2) {
    _navPoints = _navPath->corners;
    const Vector2 d = _targetPos - p;
    // The distance is measured from the walker to the target, not from the path's end. Within that
    // range the last corner becomes the exact target; farther away the walk ends at the path's own
    // last corner.
    if (d.x * d.x + d.y * d.y < kExactTargetSquared) _navPoints.back() = _targetPos;
    _trueDestination = _navPoints.back();
    _bIsNaving = true;
    return;
  }
  if (WalkRegionDetector* detector = _walkDetector.Get()) detector->_bDetectRegion = false;
  engine::EngineLog::Warning("NavComponent: no path to (" + std::to_string(destX) + ", " + std::to_string(destY) +
                             ") from " + GetSceneObject()->Name() + "; reporting arrival");
  // The routine holds its own copy of the callback, separate from the cbArrived member.
  StartRoutine(ArriveNextFrame(cbArrived));
}

// Reports -1 but keeps the corners and callbacks, whereas StopNav clears them and reports nothing.
void NavComponent::BreakNav() {
  _bIsNaving = false;
  Detector()._bDetectRegion = false;
  if (cbArrived) cbArrived(-1);
}

void NavComponent::StopNav() {
  _bIsNaving = false;
  Agent().SetEnabled(false);
  _navPath = nullptr;
  _navPoints.clear();
  cbArrived = {};
  cbPlayAniEnd = {};
  _cbOuterBreack = {};
  KillEndTween();
  Detector()._bDetectRegion = false;
}

// Leaves the agent and the detector alone, since either may already be gone at teardown.
void NavComponent::OnDestroy() {
  KillEndTween();
  _navPath = nullptr;
  _navPoints.clear();
  cbArrived = {};
  cbPlayAniEnd = {};
  cbOnForwardChange = {};
  _cbOuterBreack = {};
}

void NavComponent::OnFrame() {
  if (_bIsNaving) WalkStep();
}

void NavComponent::EndWalk(int result) {
  Detector()._bDetectRegion = false;
  // Cleared before the callback runs, so a new walk started from inside it is not switched off
  // again.
  _bIsNaving = false;
  if (cbArrived) cbArrived(result);
}

void NavComponent::WalkStep() {
  const Vector2 p = GetTransform()->Position().XY();
  // Tested before arrival, so a break reports -1 even when the walker already stands on the
  // destination.
  if (_cbOuterBreack && _cbOuterBreack()) return EndWalk(-1);
  if (IsVectorEquals(p, _trueDestination)) return EndWalk(0);
  if (!_ignoreRegionDetect && !Detector()._bDetectRegion) SetDetect(true);
  Vector2 from, corner;
  try {
    ReadCorners(p, from, corner);
  } catch (const std::exception& e) {
    engine::EngineLog::Error(std::string("navtopos=>>") + e.what());
  }
  // Running past the last corner also counts as arrival. An empty list ends here too: ReadCorners
  // throws, the error is logged, and no index is below a size of 0.
  if (_curCornerIndex >= static_cast<int>(_navPoints.size())) return EndWalk(0);
  UpdateMoveAnimDir(from, corner, _frontWalkAnim, _backWalkAnim);
  // The step follows the segment's direction rather than aiming at the corner, so it can
  // overshoot; ReadCorners detects that on the next frame.
  _moveDelta = _tempPathDir * (moveSpeed * engine::FrameTime::DeltaTime());
  GetTransform()->SetPosition({p.x + _moveDelta.x, p.y + _moveDelta.y, 0});
}

// Picks the current segment and moves on by at most one corner per call. On the segment from (0,
// 0) to (4, 0), a walker at (4.1, 0) has path direction (1, 0) and corner direction (-1, 0); the
// dot product is -1, so the corner is behind and the index advances.
void NavComponent::ReadCorners(Vector2 p, Vector2& from, Vector2& corner) {
  const int count = static_cast<int>(_navPoints.size());
  if (count == 0) throw std::out_of_range("the corner list is empty");
  int i = _curCornerIndex;
  corner = _navPoints.at(std::min(i, count - 1));
  if (i >= 1) {
    from = _navPoints.at(i - 1);
    _tempPathDir = Unit(from, corner);
  } else {
    from = corner;
  }
  _actor2PointDir = Unit(p, corner);
  const Vector2 zero(0, 0);
  // A zero direction means the walker is on the corner or two corners coincide. The dot product
  // would then be 0 and never advance the index.
  if (IsVectorEquals(_tempPathDir, zero) || IsVectorEquals(_actor2PointDir, zero)) {
    ++i;
  } else if (_tempPathDir.x * _actor2PointDir.x + _tempPathDir.y * _actor2PointDir.y < 0 && i < count) {
    ++i;
  }
  _curCornerIndex = i;
}

// Uses fixed signs, not the scales stored by SetDirScaleX, which apply only when UpdateMoveAnimDir
// runs. Values outside 0 to 3 are stored but leave the scale unchanged.
void NavComponent::SetDir(NavDirection dir) {
  _curForward = dir;
  static constexpr float kScale[] = {1, -1, -1, 1};
  const int d = static_cast<int>(dir);
  if (d >= 0 && d <= 3) QuorvObjectExtends::SetLocalScaleX(this, kScale[d]);
}

void NavComponent::SetDirScaleX(float right_up, float left_up, float left_down, float right_down) {
  _right_up = right_up;
  _left_up = left_up;
  _left_down = left_down;
  _right_down = right_down;
}

void NavComponent::UpdateMoveAnimDir(Vector2 curPos, Vector2 targetPos, const std::string& frontWalkAnim,
                                     const std::string& backWalkAnim) {
  // Without a heading, the current facing and clip stay.
  if (IsVectorEquals(curPos, targetPos)) return;
  _curForward = FastGetDirection(curPos, targetPos);
  const bool up = _curForward == NavDirection::RIGHT_UP || _curForward == NavDirection::LEFT_UP;
  // Runs on each walking step; PlayAnimation returns early while the clip is unchanged. The null
  // callback still replaces any end callback stored before.
  PlayAnimation(up ? backWalkAnim : frontWalkAnim, true, 1, nullptr, 1);
  const float scales[] = {_right_up, _left_up, _left_down, _right_down};
  QuorvObjectExtends::SetLocalScaleX(this, scales[static_cast<int>(_curForward)]);
}

void NavComponent::KillEndTween() {
  if (endTween_) endTween_->Kill();
  endTween_ = nullptr;
}

void NavComponent::PlayAnimation(const std::string& animName, bool bLoop, float timeScale,
                                 std::function<void()> cbEnd, float speedScale) {
  // Stored before the early return, so asking for the clip already playing swaps the callback of a
  // pending end tween without restarting the clip.
  cbPlayAniEnd = std::move(cbEnd);
  const std::string current = _skeloAnimationState ? _skeloAnimationState->ClipName(0) : std::string();
  if (current == animName) return;
  engine::SkeletonComponent* skeleton = _skeletonAnimation.Get();
  if (!_skeloAnimationState || !skeleton) return;
  // The old clip's end tween would call whatever callback is stored when it
  // completes, a newer clip's included.
  KillEndTween();
  skeleton->Runtime().ClearState();
  skeleton->Runtime().SetAnimation(animName, bLoop);
  // A larger timeScale slows the clip: 2 with a speedScale of 1 gives a rate of 0.5, and the end
  // tween below lasts 3 seconds for a 1.5-second clip. The cap bounds the rate when timeScale is
  // close to 0.
  _skeloAnimationState->SetTimeScale(std::min(speedScale / timeScale, kMaxPlaybackRate));
  if (!cbPlayAniEnd) return;
  const float duration = skeleton->Runtime().ClipDuration(animName) * timeScale * speedScale;
  engine::Ref<NavComponent> self(this);
  // The tween serves only as a timer; its value is ignored.
  endTween_ = tween::Tweens::Float(0, 1, duration, [](float) {});
  endTween_->OnComplete([self] {
    NavComponent* nav = self.Get();
    if (!nav) return;
    // Cleared before the callback, which may play another clip and store a new end tween here.
    nav->endTween_ = nullptr;
    if (nav->cbPlayAniEnd) nav->cbPlayAniEnd();
  });
}

void NavComponent::PlayAnimAndSetDir(const std::optional<std::string>& dir, const std::string& animFront,
                                     const std::string& animBack, bool bLoop, float timeScale,
                                     std::function<void()> cb_playEnd) {
  if (!dir) throw std::invalid_argument("PlayAnimAndSetDir: the direction is null");
  struct Row {
    const char* word;
    bool back;
    float scale;  // 0: unchanged
  };
  static constexpr Row kRows[] = {
      {"back_right", true, 1}, {"back_left", true, -1}, {"front_left", false, -1},
      {"front_right", false, 1}, {"none", false, 0},
  };
  for (const Row& row : kRows) {
    if (*dir != row.word) continue;
    PlayAnimation(row.back ? animBack : animFront, bLoop, timeScale, std::move(cb_playEnd), 1);
    if (row.scale != 0) QuorvObjectExtends::SetLocalScaleX(this, row.scale);
    return;
  }
  // An empty word keeps the current facing and scale and only picks the clip. Unknown words, or an
  // empty one before a direction is set, do nothing and drop the callback.
  if (!dir->empty() || _curForward == NavDirection::None) return;
  const bool up = _curForward == NavDirection::RIGHT_UP || _curForward == NavDirection::LEFT_UP;
  PlayAnimation(up ? animBack : animFront, bLoop, timeScale, std::move(cb_playEnd), 1);
}
