/*
 * Keeps unused value options in one vector whose first usedCount_ entries are filled and whose
 * remaining entries are null. The typed Pop in the header searches that filled part for a matching
 * kind and falls back to Create, while Push gives an option back. Ownership moves with the pointer
 * each way, so an option is either in the list or with its user.
 */
#include "runtime/timers/timer_option_manager.h"

#include <string>

#include "platform/engine/engine_log.h"
#include "runtime/timers/timer_option.h"

namespace Core::Timers {

void TimerOptionManager::Init() {
  SingletonBase::Init();
  options_.clear();
  options_.reserve(256);
  usedCount_ = 0;
}

std::unique_ptr<TimerOptionBase> TimerOptionManager::Pop(CSType type) {
  for (int i = 0; i < usedCount_; ++i) {
    if (options_[i]->type != type) continue;
    std::unique_ptr<TimerOptionBase> found = std::move(options_[i]);
    int last = usedCount_ - 1;
    // The last filled entry closes the gap, so the order of the list is not kept. With 5 filled
    // entries and a match at index 1, entry 4 moves to index 1 and usedCount_ becomes 4.
    if (i != last) options_[i] = std::move(options_[last]);
    options_[last].reset();
    --usedCount_;
    return found;
  }
  return nullptr;
}

void TimerOptionManager::Push(std::unique_ptr<TimerOptionBase> option) {
  if (!option) return;
  // Earlier pops leave null entries past usedCount_; they are refilled before the vector grows.
  if (usedCount_ < static_cast<int>(options_.size())) {
    options_[usedCount_] = std::move(option);
  } else {
    options_.push_back(std::move(option));
  }
  ++usedCount_;
}

std::unique_ptr<TimerOptionBase> TimerOptionManager::Create(CSType type) {
  switch (type) {
    case CSType::Float: return std::make_unique<TimerOptionFloat>();
    case CSType::Int: return std::make_unique<TimerOptionInt>();
    case CSType::Uint: return std::make_unique<TimerOptionUInt>();
    case CSType::Long: return std::make_unique<TimerOptionLong>();
    case CSType::Ulong: return std::make_unique<TimerOptionULong>();
    case CSType::Double: return std::make_unique<TimerOptionDouble>();
    case CSType::Vector2: return std::make_unique<TimerOptionVector2>();
    case CSType::Vector3: return std::make_unique<TimerOptionVector3>();
    case CSType::Vector4: return std::make_unique<TimerOptionVector4>();
    case CSType::Color: return std::make_unique<TimerOptionColor>();
    case CSType::Color32: return nullptr;
    default:
      engine::EngineLog::Error(std::string(kNoOptionForType) + std::string(CSTypeName(type)));
      return nullptr;
  }
}

void TimerOptionManager::Reset() {
  SingletonBase::Reset();
  options_.clear();
  usedCount_ = 0;
}

}  // namespace Core::Timers
