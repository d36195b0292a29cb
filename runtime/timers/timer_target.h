#pragma once
// The owner of a timer: the timer is dropped once its owner answers IsNull.
// An owner that is an engine object is also held by an engine handle, so a
// destroyed (and possibly freed) owner counts as gone without being touched.
#include "platform/engine/object.h"
#include "runtime/singletons/singleton_interfaces.h"

namespace Core::Timers {

class TimerTarget {
 public:
  TimerTarget() = default;
  TimerTarget(std::nullptr_t) {}
  TimerTarget(IObjectNull* target)  // NOLINT: owners pass themselves
      : target_(target), engineObject_(dynamic_cast<engine::Object*>(target)) {}

  bool IsSet() const { return target_ != nullptr; }
  // Set, and gone: destroyed as an engine object, or answering IsNull.
  bool IsNull() const {
    if (!target_) return false;
    if (engineObject_.WasDestroyed()) return true;
    return target_->IsNull();
  }
  bool Is(const IObjectNull* other) const { return target_ && target_ == other; }
  IObjectNull* Get() const { return target_; }

 private:
  IObjectNull* target_ = nullptr;
  engine::Ref<engine::Object> engineObject_;
};

}  // namespace Core::Timers
