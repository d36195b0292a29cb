#include "runtime/timers/timer_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/engine_log.h"
#include "runtime/pools/pool_data.h"
#include "runtime/timers/ease_body.h"
#include "runtime/timers/pass_clock.h"

namespace Core::Timers {

TimerManager::~TimerManager() {
  for (int i = 0; i < usedCount_; ++i) {
    ReturnLane(i);
    timers_[i]->manager_ = nullptr;
  }
}

void TimerManager::OnCreate() {
  SingletonMono<TimerManager>::OnCreate();
  Init();
}

void TimerManager::Init() {
  if (initialised_) return;
  initialised_ = true;
  timers_.reserve(256);
  slots_.reserve(256);
  lanes_.reserve(256);
  timerIds_.reserve(256);
  usedCount_ = 0;
}

bool TimerManager::IsShowLog() { return isShowLog && Singleton()->timers_.size() <= 100; }

bool TimerManager::NextId(int slot, uint32_t& counter, int& id) {
  for (uint32_t tries = 0; tries < kMaxCounter; ++tries) {
    globalCounter_ = globalCounter_ >= kMaxCounter ? 1 : globalCounter_ + 1;
    int candidate = static_cast<int>(static_cast<uint32_t>(slot) | (globalCounter_ << 16));
    if (timerIds_.find(candidate) == timerIds_.end()) {
      counter = globalCounter_;
      id = candidate;
      return true;
    }
  }
  return false;
}

TimerManager::TimerPtr TimerManager::Register(TimerTarget target, float time) {
  // A NaN or infinite time would never end, or step values into NaN.
  if (!std::isfinite(time)) throw std::invalid_argument("timer time is not a finite number: " + std::to_string(time));
  Init();
  TimerPtr timer = Core::Pool::PoolData::Singleton().Pop<Timer>();
  uint32_t counter = 0;
  int id = 0;
  if (usedCount_ >= kMaxTimers || !NextId(usedCount_, counter, id)) {
    // Refused: a record of the caller's own, never registered or stepped.
    timer = std::make_shared<Timer>();
    timer->Init(target, time);
    timer->MarkCancelled();
    timer->id = -1;
    return timer;
  }
  ++changes_;
  int slot = usedCount_;
  if (slot < static_cast<int>(timers_.size())) {
    timers_[slot] = timer;
    slots_[slot] = TimerSlot{timer.get()};
  } else {
    timers_.push_back(timer);
    slots_.push_back(TimerSlot{timer.get()});
    lanes_.emplace_back();
  }
  timer->index_ = slot;
  timer->manager_ = this;
  timer->_counter = counter;
  timer->id = id;
  timerIds_[id] = timer.get();
  ++usedCount_;
  timer->Init(target, time);
  return timer;
}

void TimerManager::RemoveAt(int slot) {
  ++changes_;
  ReturnLane(slot);
  TimerPtr record = std::move(timers_[slot]);
  timerIds_.erase(record->id);
  int last = usedCount_ - 1;
  if (slot != last) {
    timers_[slot] = std::move(timers_[last]);
    slots_[slot] = slots_[last];
    lanes_[slot] = std::move(lanes_[last]);
    timers_[slot]->index_ = slot;
  }
  timers_[last].reset();
  slots_[last] = TimerSlot{};
  lanes_[last] = ValueLane{};
  --usedCount_;
  Release(*record);
  Recycle(std::move(record));
}

void TimerManager::Release(Timer& record) { record.manager_ = nullptr; }

void TimerManager::Touch(const Timer* timer) {
  ++changes_;
  const int slot = timer->index_;
  if (slot >= 0 && slot < usedCount_ && slots_[slot].timer == timer) {
    if (slots_[slot].mode == TimerSlot::Value) ReturnLane(slot);  // only Value entries are lent
    slots_[slot].mode = TimerSlot::Step;
  }
}

void TimerManager::Lend(ValueLane& lane, TimerOptionFloat& option) {
  const int ease = option.GetEase();
  // A custom curve is read through the option itself.
  if (ease == INTERNAL_Custom || ease < 0 || ease > UINT8_MAX) return;
  lane.from = option.startValue;
  lane.diff = option.diffValue;
  lane.overshootOrAmplitude = option.OvershootOrAmplitude();
  lane.period = option.Period();
  lane.ease = static_cast<uint8_t>(ease);
  lane.generation = option.callbackGeneration_;
  lane.callback = std::move(option.onUpdate);
  option.onUpdate = nullptr;
  option.lent_ = true;
  lane.lent = true;
}

void TimerManager::ReturnLane(int slot) {
  ValueLane& lane = lanes_[slot];
  if (!lane.lent) return;
  lane.lent = false;
  auto& option = static_cast<TimerOptionFloat&>(*lane.option);
  option.lent_ = false;
  // While the lane's step runs the callback, the lane holds none: the step
  // gives it back itself.
  if (lane.callback) option.onUpdate = std::move(lane.callback);
  lane.callback = nullptr;
}

bool TimerManager::EveryPass(const Timer& t) {
  return t.delay_ <= 0 && t.loopCount_ != 0 && !t.isPaused_ && t.isDoUpdated_ && t.onUpdate_ && t.stepDepth_ == 0 &&
         !t.recycleAfterStep_;
}

TimerSlot TimerManager::Classify(int slot) {
  Timer& t = *timers_[slot];
  TimerSlot entry{&t};
  // Anything its step would act on at once, or a step in progress: step it.
  if (t.loopCount_ == 0 || t.stepDepth_ > 0 || t.recycleAfterStep_) return entry;
  if (t.isPaused_) {
    entry.mode = TimerSlot::Still;  // its step returns at once, owner or not
    return entry;
  }
  if (!t.isDoUpdated_) return entry;
  entry.wakeAt = t.endTime_;
  entry.realClock = t.isIgnoreTimescale_;
  entry.hasOwner = t._target.IsSet();
  if (t.delay_ > 0) {
    entry.mode = TimerSlot::Wait;  // a delay phase waits for its end whatever it has attached
    return entry;
  }
  // Before its end a pass's step counts nothing once a step of this pass has
  // set the bucket count and no update buckets are asked for; with no
  // update callback and no start callback owed, it then calls at most the
  // value option.
  if (t.onUpdate_ || t.isPlayOnStart_ || t.interval_ > 0 || t.updateCount_ == -1) {
    entry.mode = TimerSlot::Step;
    return entry;
  }
  if (t.optional_) {
    entry.mode = TimerSlot::Value;
    entry.kind = KnownOptionOf(*t.optional_);
    entry.length = t.time;
    entry.reverse = t.loopType_ == LoopType::PingPong && t.isReverse_;
    ValueLane& lane = lanes_[slot];
    lane.option = t.optional_.get();
    if (entry.kind == KnownOption::Float) Lend(lane, static_cast<TimerOptionFloat&>(*t.optional_));
  } else {
    entry.mode = TimerSlot::Wait;
  }
  return entry;
}

namespace {
// Slots worked out per look ahead: the pending work of a block fits in a
// few cache lines and its lanes stay in the first-level cache until acted on.
constexpr int kBlock = 64;
// No wait goes on against it (a comparison with NaN is false).
constexpr float kNotRead = std::numeric_limits<float>::quiet_NaN();

// Seconds into the pass that a value step hands on: r seconds before the
// pass's end, run back on a reverse pass of a ping-pong timer.
inline float ValueTime(const TimerSlot& entry, float r) {
  const float passed = entry.length - r;
  const float at = entry.reverse ? entry.length - passed : passed;
  return std::clamp(at, 0.0f, std::max(entry.length, 0.0f));
}

// As the option's own ease (TimerOptionBase::EvaluateFactor) from the lent
// state, inline: the pass works out a block of them in one loop.
[[gnu::always_inline]] inline float LaneFactor(const ValueLane& lane, const TimerSlot& entry, float at) {
  return detail::EaseBody(lane.ease, at, entry.length, lane.overshootOrAmplitude, lane.period);
}
}  // namespace

// As the option's own update (TimerOption::UpdateWith) from the lent state,
// its ease already worked out. Inlined into the pass: a frame makes one of
// these per running value timer.
[[gnu::always_inline]] inline bool TimerManager::CallLane(int slot, Timer* timer, float at, float factor, float value,
                                                          const Timer::ValueStep& outer) {
  ValueLane& lane = lanes_[slot];
  // The record counts as in its step meanwhile: cancelled by the callback,
  // it goes back to the pool only once the update has ended.
  Timer::valueStep_ = {timer, false};
  TimerOptionBase::val = factor;
  auto* option = static_cast<TimerOptionFloat*>(lane.option);
  const unsigned generation = lane.generation;
  const uint64_t before = changes_;
  // The callback runs from a local, so it may replace itself safely. The
  // lane may move meanwhile (a cancel swaps another timer into a slot, a
  // request grows the lanes): nothing of it is used after the call.
  DoUpdate<float> running = std::move(lane.callback);
  lane.callback = nullptr;
  Timer::CallValue(running, at, value);
  if (changes_ == before) {
    // Nothing moved, nothing was given back or removed: the entry stands.
    lane.callback.swap(running);  // the lane's is empty: nothing to destroy
    return true;
  }
  LaneChanged(slot, timer, option, generation, running, outer);
  return false;
}

// After a lent lane's callback that changed something.
void TimerManager::LaneChanged(int slot, Timer* owner, TimerOptionFloat* option, unsigned generation,
                               DoUpdate<float>& running, const Timer::ValueStep& outer) {
  // Back into the lane where the record's entry is now, or, given back
  // meanwhile, to the option, unless the callback was replaced: then the
  // replacement stays where it is (lent again by a pass inside the callback,
  // it is in a lane already) and the one that ran is dropped.
  const int now = owner->index_;
  if (option->callbackGeneration_ != generation) {
    // replaced
  } else if (now >= 0 && now < usedCount_ && slots_[now].timer == owner && lanes_[now].lent &&
             lanes_[now].option == option) {
    lanes_[now].callback.swap(running);  // the lane's is empty: nothing to destroy
  } else if (!option->lent_) {
    option->onUpdate = std::move(running);
  }
  FinishValueStep(slot, owner, outer);
}

// A frame makes one of these per running value timer that has an owner or
// an option of its own (the others are worked out ahead, see Scan).
bool TimerManager::StepValue(int slot) {
  const TimerSlot entry = slots_[slot];
  // As the record's own step: a dead owner drops the timer, the pass's end
  // completes it. Before that, the step's only work is the value option, so
  // the record itself is not read.
  if (entry.hasOwner && entry.timer->_target.IsNull()) return false;
  const float r = entry.wakeAt - PassClock::Now(entry.realClock);
  if (!(r > 0)) return false;
  const float at = ValueTime(entry, r);
  const ValueLane& lane = lanes_[slot];
  if (lane.lent) {
    if (lane.callback) {
      const float factor = LaneFactor(lane, entry, at);
      const Timer::ValueStep outer = Timer::valueStep_;
      bool unchanged;
      {
        PassClock::Callback outside;
        unchanged = CallLane(slot, entry.timer, at, factor, factor * lane.diff + lane.from, outer);
      }
      if (unchanged) Timer::valueStep_ = outer;
    }
    return true;
  }
  // The record counts as in its step meanwhile: cancelled by the callback,
  // it goes back to the pool only once the update has ended.
  const Timer::ValueStep outer = Timer::valueStep_;
  Timer::valueStep_ = {entry.timer, false};
  Timer::UpdateValue(*lane.option, entry.kind, at, entry.length);
  FinishValueStep(slot, entry.timer, outer);
  return true;
}

void TimerManager::FinishValueStep(int slot, Timer* timer, const Timer::ValueStep& outer) {
  const bool recycle = Timer::valueStep_.recycle;
  Timer::valueStep_ = outer;
  if (recycle && timer->stepDepth_ == 0) timer->RecycleAfterStep();
  // The callback may have changed the record, or moved another into the slot.
  if (slot < usedCount_ && !(slots_[slot].timer == timer && slots_[slot].mode == TimerSlot::Value)) Refresh(slot);
}

void TimerManager::Refresh(int slot) {
  if (slot >= usedCount_) return;
  ReturnLane(slot);
  slots_[slot] = Classify(slot);
}

void TimerManager::Recycle(TimerPtr record) {
  if (record->stepDepth_ > 0 || record.get() == Timer::valueStep_.timer) {
    // Still in its own step: the step ends first, then the record goes back.
    Timer* raw = record.get();
    if (raw == Timer::valueStep_.timer) Timer::valueStep_.recycle = true;
    raw->recycleAfterStep_ = std::move(record);
    return;
  }
  std::shared_ptr<Core::Pool::IObjectPool> item = std::move(record);
  PassClock::Callback outside;  // the pool may log
  Core::Pool::PoolData::Singleton().Push(item);
}

void TimerManager::CancelTimer(Timer* timer) {
  TimerPtr keep;
  if (timer->index_ < 0 || timer->index_ >= usedCount_ || timers_[timer->index_].get() != timer) {
    engine::EngineLog::Error(std::string(kCannotCancel) + std::to_string(timer->index_));
  } else {
    keep = timers_[timer->index_];
    RemoveAt(timer->index_);
  }
  timer->MarkCancelled();
}

int TimerManager::StepSlot(int i) {
  const TimerSlot& entry = slots_[i];
  if (entry.mode == TimerSlot::Still) return i + 1;
  if (entry.mode == TimerSlot::Value && StepValue(i)) return i + 1;
  // The same test as the record's step: r = end - now, waiting while r > 0.
  if (entry.mode == TimerSlot::Wait && entry.wakeAt - PassClock::Now(entry.realClock) > 0 &&
      !(entry.hasOwner && entry.timer->_target.IsNull())) {
    return i + 1;
  }
  Timer* stepped = entry.timer;
  if (entry.mode == TimerSlot::Value) ReturnLane(i);  // the record's own step updates its option
  if (!stepped->Step()) {
    RemoveAt(i);
    return i;
  }
  // A timer that steps every pass keeps its entry; otherwise the entry is
  // taken anew from whichever record is here now (callbacks may have moved
  // another timer into this slot).
  if (i < usedCount_ && !(slots_[i].timer == stepped && slots_[i].mode == TimerSlot::Step && EveryPass(*stepped)))
    Refresh(i);
  return i + 1;
}

// Reads the entries and lanes only: no callback runs, no record is opened.
int TimerManager::Scan(int from, int to, Pending* pending, int& count) {
  float real = 0;
  float scaled = 0;
  const bool haveReal = PassClock::Kept(true, real);
  const bool haveScaled = PassClock::Kept(false, scaled);
  // By TimerSlot::realClock; a clock not read yet compares as never due.
  const float now[2] = {haveScaled ? scaled : kNotRead, haveReal ? real : kNotRead};
  int n = 0;
  for (int i = from; i < to; ++i) {
    const TimerSlot& entry = slots_[i];
    // Most entries: a wait that goes on.
    if (entry.mode == TimerSlot::Wait && !entry.hasOwner && entry.wakeAt - now[entry.realClock] > 0) continue;
    if (entry.mode == TimerSlot::Still) continue;
    // Owners are asked at their turn, after the callbacks before them.
    if (entry.mode == TimerSlot::Step || entry.hasOwner) {
      pending[n++] = {i};
      continue;
    }
    if (!(entry.realClock ? haveReal : haveScaled)) {
      // Its step takes the pass's reading of this clock, at its turn.
      pending[n++] = {i};
      count = n;
      return i + 1;
    }
    const float r = entry.wakeAt - (entry.realClock ? real : scaled);
    if (entry.mode == TimerSlot::Wait) {
      if (!(r > 0)) pending[n++] = {i};
      continue;
    }
    const ValueLane& lane = lanes_[i];
    if (!lane.lent || !(r > 0)) {
      if (!lane.lent) __builtin_prefetch(lane.option, 1);  // updated through the option itself
      pending[n++] = {i};
      continue;
    }
    if (!lane.callback) continue;  // the update would call nothing
    const float at = ValueTime(entry, r);
    const float factor = LaneFactor(lane, entry, at);
    pending[n++] = {i, true, at, factor, factor * lane.diff + lane.from};
  }
  count = n;
  return to;
}

// The value step is written at the run's ends only too.
class TimerManager::LaneRun {
 public:
  LaneRun(const Timer::ValueStep& outer, int depth) : outer_(outer), outside_(depth) {}
  LaneRun(const LaneRun&) = delete;
  LaneRun& operator=(const LaneRun&) = delete;
  ~LaneRun() { Close(); }

  void Open() { outside_.Open(); }
  void Close() {
    if (outside_.Close()) Timer::valueStep_ = outer_;
  }

 private:
  const Timer::ValueStep& outer_;
  PassClock::CallbackRun outside_;
};

int TimerManager::Act(const Pending* pending, int count, int scanned) {
  const uint64_t scannedAt = changes_;
  // Both stand while nothing changes: every step puts them back as it found them.
  const Timer::ValueStep outer = Timer::valueStep_;
  LaneRun run(outer, PassClock::Depth());
  for (int k = 0; k < count; ++k) {
    const Pending& p = pending[k];
    if (p.lane) {
      run.Open();
      if (!CallLane(p.slot, slots_[p.slot].timer, p.at, p.factor, p.value, outer)) return p.slot + 1;
      continue;
    }
    run.Close();
    const int next = StepSlot(p.slot);
    // What comes after was read before this change: read it again.
    if (changes_ != scannedAt) return next;
  }
  return scanned;
}

// Block by block: the entries and lanes of the block are read first and what
// each slot's step would do is worked out (most do nothing), then the work
// is done in slot order. Any change a step makes to the lists, the entries or
// a record (its callbacks included) ends the block there, and the pass reads
// on from the next slot, so each slot is judged on what its turn would see.
void TimerManager::UpdateTimers() {
  PassClock::Pass pass;
  ++changes_;  // a pass inside a callback is a change to the pass around it
  Pending pending[kBlock];
  for (int i = 0; i < usedCount_;) {
    int count = 0;
    const int scanned = Scan(i, std::min(usedCount_, i + kBlock), pending, count);
    i = Act(pending, count, scanned);
  }
}

TimerManager::TimerPtr TimerManager::Delay(TimerTarget target, float delay, std::function<void()> onStepEnd) {
  TimerPtr timer = Register(target, delay);
  timer->SetOnStepEnd(std::move(onStepEnd));
  timer->Play();
  return timer;
}

TimerManager::TimerPtr TimerManager::Once(TimerTarget target, float time, std::function<void()> onStepEnd) {
  TimerPtr timer = Register(target, time);
  if (onStepEnd) timer->SetOnStepEnd(std::move(onStepEnd));
  timer->Play();
  return timer;
}

TimerManager::TimerPtr TimerManager::Loop(TimerTarget target, float time, std::function<void()> onStepEnd,
                                          int count, std::function<void()> onAllEnd) {
  TimerPtr timer = Register(target, time);
  if (timer->id == -1) return timer;
  if (count != 1) timer->SetLoopCount(count, LoopType::Restart);
  if (onStepEnd) timer->SetOnStepEnd(std::move(onStepEnd));
  if (onAllEnd) timer->SetOnAllEnd(std::move(onAllEnd));
  return timer;
}

TimerManager::TimerPtr TimerManager::Loop(TimerTarget target, float time, std::function<void()> onStepEnd,
                                          int count) {
  return Loop(target, time, std::move(onStepEnd), count, nullptr);
}

TimerManager::TimerPtr TimerManager::Loop(TimerTarget target, float time, std::function<void()> onStepEnd) {
  return Loop(target, time, std::move(onStepEnd), -1, nullptr);
}

TimerManager::TimerPtr TimerManager::Count(TimerTarget target, int from, int to, float time,
                                           DoUpdate<int> onUpdate, int updateInterval) {
  return Add<int>(target, from, to, time, std::move(onUpdate), static_cast<float>(updateInterval));
}

TimerManager::TimerPtr TimerManager::Count(TimerTarget target, float from, float to, float time,
                                           DoUpdate<float> onUpdate, float updateInterval) {
  return Add<float>(target, from, to, time, std::move(onUpdate), updateInterval);
}

TimerManager::TimerPtr TimerManager::Count(TimerTarget target, int from, int to, DoUpdate<int> onUpdate,
                                           int updateInterval) {
  int64_t span = std::llabs(static_cast<int64_t>(to) - from);
  float time = updateInterval == 0 ? 0.0f : static_cast<float>(span / updateInterval);
  return Count(target, from, to, time, std::move(onUpdate), updateInterval);
}

TimerManager::TimerPtr TimerManager::Count(TimerTarget target, float from, float to, DoUpdate<float> onUpdate,
                                           float updateInterval) {
  float time = std::fabs(to - from) / updateInterval;
  return Count(target, from, to, time, std::move(onUpdate), updateInterval);
}

void TimerManager::Cancel(const IObjectNull* target) {
  if (!target) return;
  for (int i = 0; i < usedCount_;) {
    Timer* t = timers_[i].get();
    if (t->_target.Is(target)) {
      CancelTimer(t);
    } else {
      ++i;
    }
  }
}

void TimerManager::Cancel(int& id) {
  if (id < 1) return;
  if (Timer* t = Find(id)) CancelTimer(t);
  id = -1;
}

Timer* TimerManager::Find(int id) const {
  auto it = timerIds_.find(id);
  return it == timerIds_.end() ? nullptr : it->second;
}

void TimerManager::Pause(int id) {
  if (Timer* t = Find(id)) t->Pause();
}

void TimerManager::Resume(int id) {
  if (Timer* t = Find(id)) t->Resume();
}

void TimerManager::CancelAll() {
  ++changes_;
  for (int i = 0; i < usedCount_; ++i) {
    ReturnLane(i);
    lanes_[i] = ValueLane{};
    TimerPtr record = std::move(timers_[i]);
    slots_[i] = TimerSlot{};
    timerIds_.erase(record->id);
    Release(*record);
    Recycle(std::move(record));
  }
  usedCount_ = 0;
}

void TimerManager::ResetSingleton() {
  CancelAll();
  timers_.clear();
  timers_.shrink_to_fit();
  slots_.clear();
  slots_.shrink_to_fit();
  lanes_.clear();
  lanes_.shrink_to_fit();
  timerIds_.clear();
}

}  // namespace Core::Timers
