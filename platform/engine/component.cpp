/*
 * Turns a component's flags into lifecycle callbacks. SetEnabled and DestroyNow change a flag and
 * call Refresh, which compares the wanted state with live_, updates the frame driver's tracking
 * and runs the matching callback through Call. Naming goes to the owner when there is one, while
 * routines and delayed calls are handed to their schedulers with this component as the key.
 */
#include "platform/engine/component.h"

#include "platform/engine/delayed_call.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace engine {

Component::Component(StepMask steps) : steps_(steps) {}

Component::~Component() = default;

Transform* Component::GetTransform() const { return owner_ ? owner_->Transform() : nullptr; }

const std::string& Component::Name() const { return owner_ ? owner_->Name() : Object::Name(); }

void Component::SetName(std::string name) {
  if (owner_) {
    owner_->SetName(std::move(name));
  } else {
    Object::SetName(std::move(name));
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return detail::StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { detail::StopRoutine(this, handle); }

void Component::StopAllRoutines() { detail::StopRoutinesOf(this); }

void Component::OnFrame() { FrameDriver::DropStep(this, StepMask::Frame); }
void Component::OnLateFrame() { FrameDriver::DropStep(this, StepMask::Late); }
void Component::OnFixedStep() { FrameDriver::DropStep(this, StepMask::Fixed); }

// The member pointer still dispatches virtually, so the derived class's override runs. Nothing
// thrown escapes, so the state changes around a callback always complete.
void Component::Call(void (Component::*step)()) {
  try {
    (this->*step)();
  } catch (const std::exception& e) {
    EngineLog::Exception(e);
  } catch (...) {
    EngineLog::ExceptionText("unknown exception in a component callback");
  }
}

void Component::Refresh() {
  // Without an owner a changed flag is only stored; it takes effect at the first Refresh after
  // attachment.
  if (IsDestroyed() || !owner_) return;
  // Evaluated afresh on each use, because OnCreate may deactivate the object or start its
  // destruction.
  auto objectActive = [this] { return owner_->ActiveInHierarchy() && !owner_->IsDying(); };
  if (!created_ && !dying_ && objectActive()) {
    // Set before the call, so a Refresh triggered from inside OnCreate cannot run OnCreate again.
    created_ = true;
    Call(&Component::OnCreate);
    if (IsDestroyed()) return;
  }
  bool want = enabled_ && !dying_ && created_ && objectActive();
  if (want == live_) return;
  // The flag changes before the callback, so a callback that flips the state
  // again sees a consistent picture and gets its own matching callback.
  live_ = want;
  if (want) {
    liveSinceFrame_ = FrameTime::FrameCount();
    // Tracking changes before the callback. If OnEnable disables the component, the nested Refresh
    // untracks it, and tracking afterwards would put it back on the list.
    FrameDriver::Track(this);
    Call(&Component::OnEnable);
  } else {
    FrameDriver::Untrack(this);
    Call(&Component::OnDisable);
  }
}

void Component::DestroyNow() {
  // Stops a second teardown when OnDisable or OnDestroy destroys the component again.
  if (dying_) return;
  if (!owner_) {
    MarkDestroyed();
    return;
  }
  if (dynamic_cast<Transform*>(this)) {
    EngineLog::Error("a transform can't be destroyed on its own; destroy its scene object \"" +
                     owner_->Name() + "\"");
    return;
  }
  // The object's own teardown takes care of its components.
  if (owner_->IsDying()) return;
  // With dying_ set, Refresh can only switch the component off, so OnDisable runs if it was live
  // and OnCreate can no longer start. OnDestroy follows once routines are stopped. Detach comes
  // last because the owner holds the component, and nothing here touches it afterwards.
  dying_ = true;
  Refresh();
  detail::StopRoutinesOf(this);
  if (created_) Call(&Component::OnDestroy);
  MarkDestroyed();
  owner_->Detach(this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
  DelayedCalls::Invoke(this, std::move(name), delaySeconds, std::move(call));
}
void Component::CancelInvoke(std::string_view name) { DelayedCalls::Cancel(this, name); }
bool Component::IsInvoking(std::string_view name) const { return DelayedCalls::IsPending(this, name); }

}  // namespace engine
