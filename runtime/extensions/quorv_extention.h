#pragma once
// QuorvExtention: small services for the scripts. Unlike QuorvObjectExtends
// its members do not tolerate missing handles (the four null tests aside): a
// null or destroyed handle raises engine::DestroyedObjectError. Other
// failures raise the runtime error kinds of runtime/errors.h, which the
// script binding turns into script exceptions. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween.h"
#include "runtime/extensions/missing_object.h"
#include "runtime/extensions/quorv_extention_members.h"
#include "runtime/log_arg.h"

namespace engine {
class UIRect;
}  // namespace engine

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

 private:
  static Transform* FindByName(Transform* node, std::string_view name);
  template <class T>
  static T* FindComponent(Transform* node, std::string_view name);
};

template <class T>
T* QuorvExtention::FindComponent(Transform* node, std::string_view name) {
  if (node->GetSceneObject()->Name() == name) {
    if (T* found = node->GetSceneObject()->template Get<T>()) return found;
  }
  for (int i = 0; i < node->ChildCount(); ++i) {
    if (T* found = FindComponent<T>(node->Child(i), name)) return found;
  }
  return nullptr;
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
