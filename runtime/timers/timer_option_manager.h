#pragma once
// The free list of value options, shared by all value kinds and unbounded.
// A pop takes the first free option of the kind, or makes a new one.
#include <memory>
#include <vector>

#include "runtime/cs_type.h"
#include "runtime/singletons/singleton_base.h"
#include "runtime/timers/timer_option_base.h"

namespace Core::Timers {

template <class T>
class TimerOption;

inline constexpr std::string_view kNoOptionForType = "TimerOption 没有实现的Update类型：";

class TimerOptionManager : public SingletonBase<TimerOptionManager> {
 public:
  TimerOptionManager() { Init(); }

  void Init() override;

  // Nothing for the 32-bit colour (silently) and for kinds without an option
  // class (with an engine error).
  template <class T>
  std::unique_ptr<TimerOption<T>> Pop() {
    tempType_ = CSTypeOf_v<T>;
    std::unique_ptr<TimerOptionBase> option = Pop(tempType_);
    if (!option) option = Create(tempType_);
    return std::unique_ptr<TimerOption<T>>(static_cast<TimerOption<T>*>(option.release()));
  }
  std::unique_ptr<TimerOptionBase> Pop(CSType type);
  void Push(std::unique_ptr<TimerOptionBase> option);
  std::unique_ptr<TimerOptionBase> Create(CSType type);

  void Reset() override;
  int UsedCount() const { return usedCount_; }

 private:
  CSType tempType_ = CSType::Float;
  std::vector<std::unique_ptr<TimerOptionBase>> options_;
  int usedCount_ = 0;
};

}  // namespace Core::Timers
