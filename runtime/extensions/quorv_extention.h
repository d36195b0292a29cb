#pragma once
// QuorvExtention: small services for the scripts. Unlike QuorvObjectExtends
// its members do not tolerate missing handles (the four null tests aside): a
// null or destroyed handle raises engine::DestroyedObjectError. Other
// failures raise the runtime error kinds of runtime/errors.h, which the
// script binding turns into script exceptions. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics/ray.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/nav/nav_path.h"
#include "platform/nav/random_source.h"
#include "platform/tween/tween.h"
#include "runtime/extensions/missing_object.h"
#include "runtime/extensions/quorv_extention_members.h"
#include "runtime/log_arg.h"

namespace engine {
class Camera;
class UIRect;
}  // namespace engine
namespace nav {
class NavAgent2D;
class NavAgent3D;
}  // namespace nav

class QuorvExtention {
 public:
  QuorvExtention() = delete;

  using SceneObject = engine::SceneObject;
  using Component = engine::Component;
  using Transform = engine::Transform;

  static constexpr auto kMemberNames = extensions::kQuorvExtentionMembers;

  // ---- Null tests (the engine null test: null or destroyed) ----
  static bool IsGameObjectNull(const SceneObject* obj) { return extensions::IsMissing(obj); }
  static bool IsTransformNull(const Transform* obj) { return extensions::IsMissing(obj); }
  static bool IsComponentNull(const Component* com) { return extensions::IsMissing(com); }
  static bool IsObjectNull(const engine::Object* obj) { return extensions::IsMissing(obj); }

  // ---- Picking through the 3D physics world ----
  // The outs start at (0, 0, 0), false and null. The camera's ray through the
  // screen point (x, y, 0), up to dis, against the layers of layerMark: on a
  // hit IsHit is true, obj is the hit collider's scene object and the outs
  // are the hit point.
  static void GetWorldPosByScenePos(engine::Camera* camera, float x, float y, int32_t layerMark, float dis,
                                    float& outX, float& outY, float& outZ, bool& IsHit, SceneObject*& obj);
  static void Raycast(const engine::Ray& ray, int32_t layerMark, float dis, float& outX, float& outY, float& outZ,
                      bool& IsHit, SceneObject*& obj);

  // ---- Random points on the current 3D navigation mesh ----
  // A triangle is drawn uniformly among the candidates, then a point on it
  // as nav::RandomPointOnTriangles spreads them (toward the third corner).
  // The outs stay (0, 0, 0) when there is no mesh or no candidate.
  // Candidates: the triangles of area 0.
  static void GetNavMeshRandomPos(float& x, float& y, float& z);
  // Candidates: the area numbers listed, separated by ",". A piece that is
  // not a decimal integer raises runtime::FormatError (runtime::OverflowError
  // beyond 32 bits) before anything else happens.
  static void GetNavMeshRandomPosByArea(std::string_view area, float& x, float& y, float& z);
  // Candidates: the triangles whose area's bit (area number modulo 32) is set in the mask.
  static void GetNavMeshRandomPosByArea(int32_t area, float& x, float& y, float& z);
  // As the mask form on the agent's mesh, keeping only a point the agent
  // reaches by a complete path: at most kReachableTries draws. The outs stay
  // (0, 0, 0) when the agent is off the mesh or every try fails.
  static constexpr int kReachableTries = 101;
  static void GetNavMeshRandomPosByArea(nav::NavAgent3D* navMeshAgent, int32_t area, float& x, float& y, float& z);
  // The draws of the random points; null restores nav::DefaultRandom(). The
  // caller keeps the source alive while it is set.
  static void SetRandomSource(nav::RandomSource* source);

  // ---- World and screen points into UI rectangles ----
  // sceneCamera's screen point of worldPos (depth dropped), in the local
  // space of parentRectTrans as seen through UICamera (null: an overlay
  // canvas); (0, 0) when the conversion fails.
  static engine::Vector2 WorldToRectPos(engine::Camera* sceneCamera, engine::Vector3 worldPos,
                                        engine::Camera* UICamera, engine::UIRect* parentRectTrans);
  // The same; the outs receive the local point (not a screen point).
  static void WorldToRectPos(engine::Camera* sceneCamera, engine::Camera* UICamera, engine::UIRect* parentRectTrans,
                             float wldX, float wldY, float wldZ, float& screenPosX, float& screenPosY);
  // The screen point in the local space of parentRectTrans through UICamera;
  // sceneCamera is not used. (0, 0) when the conversion fails.
  static void ScreenToRectPos(engine::Camera* sceneCamera, float screenPosX, float screenPosY,
                              engine::Camera* UICamera, engine::UIRect* parentRectTrans, float& x, float& y);

  // ---- 2D navigation agents and barriers ----
  // Sets the destination, then reads it back as the agent reports it (the
  // end of its path on the mesh; its own position when it has no path).
  static void SetNavMeshAgent2dDestination(nav::NavAgent2D* navAgent2D, float x, float y, float& trueX,
                                           float& trueY);
  // Places the agent at (x, y) at once.
  static void SetNavMeshAgent2dPosition(nav::NavAgent2D* navAgent2D, float x, float y);
  // A new path holding the corners and status of the agent's path to the
  // point; without corners (status Invalid) when there is none.
  static std::shared_ptr<nav::NavPath2D> CalNav2dPath(nav::NavAgent2D* navAgent2D, float destX, float destY);
  // How far a mover gets from start toward to: `to` when the 2D ray of
  // length |to - start| + sample meets nothing on the barrier layer, else the
  // hit point drawn back along the surface normal by sample.
  static constexpr std::string_view kBarrierLayer = "Barrier";
  static engine::Vector2 SamplePosition(engine::Vector2 start, engine::Vector2 to, float sample);
  // True when start equals to or the ray of SamplePosition meets no barrier.
  static bool CheckMove(engine::Vector2 start, engine::Vector2 to, float sample);

  // ---- Bits on 32-bit state words; shift counts and bit numbers modulo 32 ----
  // Base-2 digits without leading zeros ("0" for 0); negatives as two's complement.
  static std::string IntToBytesStr(int64_t num);
  static std::string IntToBytesStr(int32_t num);
  static int32_t BitAndOperation(int32_t value, int32_t target) { return value & target; }
  static int32_t BitOrOperation(int32_t value, int32_t target) { return value | target; }
  static int32_t BitXorOperation(int32_t value, int32_t target) { return value ^ target; }
  static int32_t BitNotOperation(int32_t value) { return ~value; }
  static int32_t LeftShift(int32_t value, int32_t shift);
  // Copies the sign bit.
  static int32_t RightShift(int32_t value, int32_t shift);
  static bool CheckState(int32_t stateNum, int32_t bitNum);
  // value 0 clears bit pos, 1 sets it, anything else leaves state unchanged.
  static int32_t UpdateState(int32_t state, int32_t value, int32_t pos);

  // ---- Index wrapping; remainders take the dividend's sign ----
  // count 0 returns the dividend itself; arithmetic wraps like 32-bit ints.
  static int32_t IndexForward(int32_t index, int32_t count);
  static int32_t IndexBack(int32_t index, int32_t count);
  // The nearest slot to a scroll offset, in 0..count-1. count must be
  // positive and cursor / space finite: runtime::ArgumentOutOfRangeError otherwise.
  static int32_t CursorToIndex(float cursor, float space, int32_t count);

  // ---- Time and identifiers ----
  // Seconds since 1970-01-01 00:00 as local wall-clock times: the local
  // offset of that instant is taken once, at first use.
  static double GetSystemTime();
  static double GetSystemMilliTime();
  // "-" for a negative time, else hh:mm:ss from the whole seconds (hours
  // unlimited). Not-a-number and infinities raise runtime::ArgumentError.
  static std::string SecondToHHMMSS(double playTime);
  // A new random GUID's first 8 bytes as a little-endian signed number.
  static int64_t GenerateUUID();
  // A new random GUID as 32 lower-case hex digits.
  static std::string GetRandomGuid();
  // MD5 of the UTF-8 bytes (ill-formed sequences read as U+FFFD), 32 upper-case hex digits.
  static std::string GetMD5(std::string_view content);

  // Replaces each "%s" and "%d", left to right, with the next value's text.
  // Too few values: runtime::ArgumentOutOfRangeError whose parameter name is
  // kNotEnoughValues. "%d" of a value that is not a 32-bit integer and whose
  // text does not parse as one: runtime::ArgumentError(kExpectedInteger). A
  // null value: runtime::NullReferenceError.
  static constexpr std::string_view kNotEnoughValues = "Not enough values provided for format string.";
  static constexpr std::string_view kExpectedInteger = "Expected an integer for %d format.";
  static std::string FormatString(std::string_view format, const std::vector<LogArg>& values);

  // ---- Children (none tolerates a missing parent) ----
  // Depth first, each parent before its children, itself and inactive ones included.
  static Transform* FindChildByName(Transform* parent, std::string_view name);
  static Transform* FindChildByName(SceneObject* parent, std::string_view name);
  static bool FindChildByName(Transform* parent, std::string_view name, Transform*& target);
  static bool IsExistChild(Transform* parent, std::string_view childName);
  static bool IsExistChild(SceneObject* parent, std::string_view childName);
  static bool IsExistChild(Component* parent, std::string_view childName);
  // Host code: the first T among parent and its descendants on an object named `name`.
  template <class T>
  static T* FindComponentByName(Transform* parent, std::string_view name);
  template <class T>
  static T* FindComponentByName(SceneObject* parent, std::string_view name);
  template <class T>
  static bool FindComponentByName(Transform* parent, std::string_view name, T*& target);
  // Re-parents keeping the world pose, then local position 0, scale 1, angles 0.
  static void AddChild(Transform* child, Transform* parent);
  // Hands every child's scene object, last first, to the prefab releaser,
  // which destroys it at the end of the frame.
  static void ClearAllChildren(Transform* parent);
  // Deactivates every direct child, last first.
  static void HideAllChildren(Transform* parent);

  // ---- UI events ----
  // Appends an entry for eventType holding callback to the object's event
  // trigger (added when missing); earlier entries stay.
  static void AddEventTrigger(SceneObject* go, engine::EventTriggerType eventType,
                              std::function<void(engine::BaseEventData&)> callback);

  // Hands the event a covering element received to the first element under
  // the pointer (through every UI raycaster, front first) that is neither the
  // covering element (the event's current raycast object) nor an object whose
  // name contains kDragTransmitName, on that object alone. Nothing happens
  // without one. Null event data raises runtime::NullReferenceError; no
  // current event system raises engine::DestroyedObjectError.
  static constexpr std::string_view kDragTransmitName = "UIDragToSceneDragTransmit";
  static void PassClickEvent(engine::PointerEvent* eventData);
  static void PassPointerDownEvent(engine::PointerEvent* eventData);
  static void PassPointerUpEvent(engine::PointerEvent* eventData);
  static void PassPointerExitEvent(engine::PointerEvent* eventData);
  static void PassEndDragEvent(engine::PointerEvent* eventData);
  // First ends the press of every active long-press button under the drag
  // object's parent; then a target carrying a long-press button has its
  // press ended instead of getting the begin-drag event.
  static void PassBeginDragEvent(engine::PointerEvent* eventData);

  // The long-press buttons belong to the UI layer above this library, which
  // installs these calls. Until it does (or with an empty call) no object
  // counts as a long-press button.
  struct LongPressHooks {
    // Ends the press of every active long-press button on root and below it.
    std::function<void(SceneObject* root)> endPressesUnder;
    // Ends the press of the long-press button on target; false when it carries none.
    std::function<bool(SceneObject* target)> endPressOn;
  };
  static void SetLongPressHooks(LongPressHooks hooks);

  // ---- Delays and tweens (owned by the tween package once started) ----
  using TweenHandle = tween::TweenHandle;
  // Time scale 0 now; after `duration` seconds of real time, time scale 1
  // (whatever it was before).
  static void FreezeFrame(float duration);
  // delayTime not above the engine's epsilon: calls action now and returns
  // null. Otherwise a do-nothing tween on scaled time that calls it at the end.
  static TweenHandle AddDelayAction(float delayTime, std::function<void()> action);
  // Kills without completing, so the action never runs; null is ignored.
  static void RemoveDelayAction(const TweenHandle& tweener);
  // Sets the start at once, then tweens to `to`; onCompleted may be empty.
  static TweenHandle To_Vector3_Transform_Move(Transform* tf, engine::Vector3 from, engine::Vector3 to,
                                               float duration, std::function<void()> onCompleted);
  static TweenHandle To_Vector3_Transform_Scale(Transform* tf, engine::Vector3 from, engine::Vector3 to,
                                                float duration, std::function<void()> onCompleted);
  static TweenHandle To_Vector2_RectTransfrom_Move(engine::UIRect* rt, engine::Vector2 from, engine::Vector2 to,
                                                   float duration, std::function<void()> onCompleted);

  // The release of instantiated objects; the resource loader installs its
  // own. The default destroys at the end of the frame. Null restores it.
  using PrefabReleaser = std::function<void(SceneObject*)>;
  static void SetPrefabReleaser(PrefabReleaser releaser);
  // Whether a loader's releaser is installed (else ClearAllChildren destroys).
  static bool HasPrefabReleaser();

 private:
  static Transform* FindByName(Transform* node, std::string_view name);
  template <class T>
  static T* FindComponent(Transform* node, std::string_view name);
};

template <class T>
T* QuorvExtention::FindComponent(Transform* node, std::string_view name) {
  T* found = nullptr;
  node->GetSceneObject()->WalkSubtree([&](SceneObject* o) {
    if (o->Name() == name) found = o->template Get<T>();
    return found ? SceneObject::WalkStep::Stop : SceneObject::WalkStep::Continue;
  });
  return found;
}

template <class T>
T* QuorvExtention::FindComponentByName(Transform* parent, std::string_view name) {
  return FindComponent<T>(extensions::Require(parent, "parent transform"), name);
}
template <class T>
T* QuorvExtention::FindComponentByName(SceneObject* parent, std::string_view name) {
  return FindComponent<T>(extensions::Require(parent, "parent scene object")->Transform(), name);
}
template <class T>
bool QuorvExtention::FindComponentByName(Transform* parent, std::string_view name, T*& target) {
  target = FindComponentByName<T>(parent, name);
  return target != nullptr;
}
