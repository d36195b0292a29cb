#pragma once
// Frame-stepped routines: C++20 coroutines that a component starts and the
// frame driver resumes.
//
//   Routine Blink() {
//     while (true) { Toggle(); co_await WaitSeconds{0.5}; }
//   }
//   StartRoutine(Blink());
//
// What a routine may wait for:
//   co_await NextFrame{}          resumes in the routine phase of the next frame
//   co_await EndOfFrame{}         resumes in the end-of-frame phase of this frame
//                                 (of the next frame when already past it)
//   co_await WaitSeconds{s}       s seconds of scaled time (never at time scale 0)
//   co_await WaitRealSeconds{s}   s seconds of unscaled frame time
//   co_await WaitUntil{pred}      until pred() is true
//   co_await op                   anything with bool IsDone() const (an Operation),
//                                 by reference or as a std::shared_ptr
//   co_await OtherRoutine()       runs the nested routine at once; resumes when it ends
//   co_await handle               until another started routine ends
//
// Timing rules: StartRoutine runs the routine at once up to its first wait.
// Every wait but EndOfFrame lasts at least until the next frame's routine phase.
// A condition, operation or routine that is already satisfied when awaited
// does not suspend at all.
//
// Routines stop when their component is destroyed, when its scene object stops
// being active in the hierarchy, on StopRoutine / StopAllRoutines. Disabling
// the component alone does not stop them. A stop requested by the running
// routine itself takes effect at its next wait: the rest of the current step
// runs. An exception ends the routine (an exception in a nested routine passes
// to the routine awaiting it) and is logged through the engine log.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  double seconds = 0;
};
struct WaitRealSeconds {
  double seconds = 0;
};
struct WaitUntil {
  std::function<bool()> condition;
};

template <class T>
concept Operation = requires(const T& op) {
  { op.IsDone() } -> std::convertible_to<bool>;
};

// Names a started routine; empty when the start was refused.
struct RoutineHandle {
  int64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

namespace detail {
struct RoutineEntry;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Condition };

struct Wait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> condition;
};

// Records what the suspended routine waits for; the scheduler resumes `resume`.
void SetWait(RoutineEntry* entry, Wait wait, std::coroutine_handle<> resume);
bool RoutineRunning(int64_t id);
void LogRoutineException(std::exception_ptr error);
bool CheckCondition(const std::function<bool()>& condition);
}  // namespace detail

namespace detail {
struct RoutinePromise;
}  // namespace detail

class Routine {
 public:
  using promise_type = detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame over (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }
  Handle Peek() const { return handle_; }

 private:
  friend struct detail::RoutinePromise;
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {

struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  std::coroutine_handle<> await_suspend(Routine::Handle h) noexcept;
  void await_resume() noexcept {}
};

struct WaitAwaiter {
  Wait wait;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct NestedAwaiter {
  Routine inner;
  bool await_ready() const noexcept { return !inner.Peek() || inner.Peek().done(); }
  std::coroutine_handle<> await_suspend(Routine::Handle outer);
  void await_resume();
};

inline WaitAwaiter MakeWait(WaitKind kind, double seconds = 0) {
  WaitAwaiter a;
  a.wait.kind = kind;
  a.wait.seconds = seconds;
  return a;
}
inline WaitAwaiter NoWait() {
  WaitAwaiter a;
  a.ready = true;
  return a;
}
inline WaitAwaiter MakeCondition(std::function<bool()> condition) {
  if (!condition) return NoWait();
  WaitAwaiter a;
  a.ready = CheckCondition(condition);
  a.wait.kind = WaitKind::Condition;
  a.wait.condition = std::move(condition);
  return a;
}

struct RoutinePromise {
  RoutineEntry* entry = nullptr;
  std::coroutine_handle<> continuation;  // the routine awaiting this one
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() {
    if (continuation) {
      error = std::current_exception();
    } else {
      LogRoutineException(std::current_exception());
    }
  }

  WaitAwaiter await_transform(NextFrame) { return MakeWait(WaitKind::NextFrame); }
  WaitAwaiter await_transform(EndOfFrame) { return MakeWait(WaitKind::EndOfFrame); }
  WaitAwaiter await_transform(WaitSeconds w) { return MakeWait(WaitKind::Seconds, w.seconds); }
  WaitAwaiter await_transform(WaitRealSeconds w) {
    return MakeWait(WaitKind::RealSeconds, w.seconds);
  }
  WaitAwaiter await_transform(WaitUntil w) { return MakeCondition(std::move(w.condition)); }
  template <Operation Op>
  WaitAwaiter await_transform(const Op& op) {
    const Op* p = &op;
    return MakeCondition([p] { return static_cast<bool>(p->IsDone()); });
  }
  template <Operation Op>
  WaitAwaiter await_transform(std::shared_ptr<Op> op) {
    if (!op) return NoWait();
    return MakeCondition([op] { return static_cast<bool>(op->IsDone()); });
  }
  WaitAwaiter await_transform(RoutineHandle other) {
    return MakeCondition([id = other.id] { return !RoutineRunning(id); });
  }
  NestedAwaiter await_transform(Routine&& nested) { return NestedAwaiter{std::move(nested)}; }
};

inline std::coroutine_handle<> FinalAwaiter::await_suspend(Routine::Handle h) noexcept {
  auto next = h.promise().continuation;
  if (next) return next;
  return std::noop_coroutine();
}

inline void WaitAwaiter::await_suspend(Routine::Handle h) {
  SetWait(h.promise().entry, std::move(wait), h);
}

inline std::coroutine_handle<> NestedAwaiter::await_suspend(Routine::Handle outer) {
  auto& p = inner.Peek().promise();
  p.entry = outer.promise().entry;
  p.continuation = outer;
  return inner.Peek();
}

inline void NestedAwaiter::await_resume() {
  if (inner.Peek() && inner.Peek().promise().error) {
    std::rethrow_exception(inner.Peek().promise().error);
  }
}

}  // namespace detail

inline Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

inline Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace detail {
// The routine scheduler: owned by the frame driver, used by components.
RoutineHandle StartRoutine(Component* owner, Routine routine);
void StopRoutine(Component* owner, RoutineHandle handle);
void StopRoutinesOf(Component* owner);
void RunRoutinePhase();
void RunEndOfFramePhase();
// Destroys every routine frame (reset).
void StopAllRoutinesEverywhere();
size_t RunningRoutineCount();
}  // namespace detail

}  // namespace engine
