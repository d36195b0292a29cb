#pragma once
// Components: behaviour attached to a scene object.
//
// Lifecycle, in order (each at most once unless noted):
//   OnCreate      when the component is added to an object that is active in
//                 the hierarchy; otherwise when the object first becomes active.
//                 Runs whether or not the component is enabled.
//   OnEnable      each time the component becomes enabled on an object active
//                 in the hierarchy (after OnCreate the first time).
//   OnFirstFrame  once, before the component's first per-frame step.
//   OnFixedStep / OnFrame / OnLateFrame   while enabled and active, in the
//                 frame driver's phases (see frame_driver.h).
//   OnDisable     each time it stops being enabled and active, including on destroy.
//   OnDestroy     once, when the component or its object is destroyed, if
//                 OnCreate ran.
//
// A component added (or first enabled) during a frame gets its first-frame
// and per-frame steps from the next frame on. Its fixed steps start in the
// frame after its first-frame step, since fixed steps come first in a frame.
//
// Step selection: a component lists the steps it has in its constructor's
// StepMask, so the driver iterates only components that have them. With the
// default (StepMask::Detect) every step is tried once: the base class's empty
// OnFrame / OnLateFrame / OnFixedStep take the component off that step's list
// the first time they run, so an override must not call the base version.
//
// Exceptions from any callback are logged through the engine log; the
// component stays and the frame goes on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class SceneObject;
class Transform;
class FrameDriver;

enum class StepMask : uint8_t {
  None = 0,
  Frame = 1,
  Late = 2,
  Fixed = 4,
  Detect = 7,
};
constexpr StepMask operator|(StepMask a, StepMask b) {
  return static_cast<StepMask>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr StepMask operator&(StepMask a, StepMask b) {
  return static_cast<StepMask>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool Has(StepMask mask, StepMask bit) { return (mask & bit) != StepMask::None; }

class Component : public Object {
 public:
  ~Component() override;

  SceneObject* GetSceneObject() const { return owner_; }
  engine::Transform* GetTransform() const;
  // Shorthand for GetSceneObject()->Get<T>().
  template <class T>
  T* Get() const;

  const std::string& Name() const override;
  void SetName(std::string name) override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const { return live_; }

  // Main-thread message delivery: return true when the method was handled.
  virtual bool ReceiveMessage(std::string_view method, std::string_view text) { return false; }

  // Runs the routine at once up to its first wait. Refused (logged, empty
  // handle) when the object is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // A named call after delaySeconds of scaled time, fired even while the
  // object is inactive (delayed_call.h).
  void Invoke(std::string name, float delaySeconds, std::function<void()> call);
  void CancelInvoke(std::string_view name = {});
  bool IsInvoking(std::string_view name = {}) const;

 protected:
  explicit Component(StepMask steps = StepMask::Detect);

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame();
  virtual void OnLateFrame();
  virtual void OnFixedStep();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  void DestroyNow() override;

 private:
  friend class SceneObject;
  friend class FrameDriver;
  friend struct ComponentAccess;

  // Brings the lifecycle in line with the current flags: OnCreate when first
  // active, OnEnable / OnDisable on a change, tracking in the frame driver.
  void Refresh();
  // Lifecycle steps with exceptions logged.
  void Call(void (Component::*step)());

  SceneObject* owner_ = nullptr;
  StepMask steps_;
  bool enabled_ = true;
  bool created_ = false;  // OnCreate ran
  bool live_ = false;     // OnEnable ran and OnDisable has not
  bool started_ = false;  // OnFirstFrame ran
  bool dying_ = false;
  int64_t liveSinceFrame_ = 0;  // frame count when it last became live
  int routineCount_ = 0;
  // Slots in the frame driver's dense lists; -1 when not listed.
  int pendingSlot_ = -1;
  int frameSlot_ = -1;
  int lateSlot_ = -1;
  int fixedSlot_ = -1;
};

// Used by the routine scheduler.
struct ComponentAccess {
  static int& RoutineCount(Component* c) { return c->routineCount_; }
};

}  // namespace engine

// Component::Get<T> is defined there, after SceneObject.
#include "platform/engine/scene_object.h"
