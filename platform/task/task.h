#pragma once
// An awaitable main-thread task: it completes once, with a value or with the
// error raised inside, and resumes whoever waits for it in a later frame step
// (never inside the call that completes it).
//
//   task::Task<int> Answer() { co_return 42; }            // a task coroutine
//   task::Task<int> Twice() { co_return 2 * co_await Answer(); }
//   engine::Routine R() { auto t = Twice(); co_await t; Use(t.Result()); }
//
// A TaskSource completes a task by hand (from a callback, say). Task
// coroutines start at once and run up to their first wait. A frame-stepped
// routine waits for a task like for any operation (it has IsDone()).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/task/main_thread_queue.h"

namespace task {

template <class T>
class TaskSource;

// Owns a suspended waiter until it is resumed. A task that never completes
// (its loader torn down with the world, say) drops its continuations; the
// waiter's frame is then destroyed with them instead of leaking.
class Resumer {
 public:
  explicit Resumer(std::coroutine_handle<> waiting) : waiting_(waiting) {}
  Resumer(const Resumer&) = delete;
  Resumer& operator=(const Resumer&) = delete;
  ~Resumer() {
    if (waiting_) waiting_.destroy();
  }
  void Resume() { std::exchange(waiting_, {}).resume(); }

 private:
  std::coroutine_handle<> waiting_;
};

template <class T>
class Task {
  struct State {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;
  };

 public:
  Task() : state_(std::make_shared<State>()) {}

  bool IsDone() const { return state_->done; }
  bool IsFaulted() const { return state_->done && state_->error != nullptr; }
  std::exception_ptr Error() const { return state_->error; }
  // The value; rethrows the task's error; throws std::logic_error before completion.
  const T& Result() const {
    if (!state_->done) throw std::logic_error("task not completed");
    if (state_->error) std::rethrow_exception(state_->error);
    return *state_->value;
  }

  // Runs in a later frame step once the task has completed (also when it
  // already has).
  void ContinueWith(std::function<void()> continuation) const {
    if (state_->done) {
      MainThreadQueue::Post(std::move(continuation));
    } else {
      state_->continuations.push_back(std::move(continuation));
    }
  }

  // --- C++20 coroutine support ---
  struct promise_type {
    // Declared so the coroutine's arguments never initialise the promise.
    promise_type() = default;
    Task task;
    Task get_return_object() { return task; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    // A frame destroyed before it returned can no longer complete its task.
    ~promise_type() { task.Abandon(); }
    void return_value(T value) { task.Complete(std::move(value), nullptr); }
    void unhandled_exception() { task.Complete(std::nullopt, std::current_exception()); }
  };

  struct Awaiter {
    Task task;
    bool await_ready() const noexcept { return task.IsDone(); }
    void await_suspend(std::coroutine_handle<> waiting) const {
      auto resumer = std::make_shared<Resumer>(waiting);
      task.ContinueWith([resumer] { resumer->Resume(); });
    }
    const T& await_resume() const { return task.Result(); }
  };
  Awaiter operator co_await() const { return Awaiter{*this}; }

 private:
  friend class TaskSource<T>;

  // The first completion wins; later ones are ignored.
  bool Complete(std::optional<T> value, std::exception_ptr error) {
    if (state_->done) return false;
    state_->done = true;
    state_->value = std::move(value);
    state_->error = error;
    for (auto& continuation : std::exchange(state_->continuations, {})) MainThreadQueue::Post(std::move(continuation));
    return true;
  }

  // Nothing can complete the task any more: its waiters are dropped (their
  // frames destroyed) rather than kept in a cycle with the waiting frames.
  void Abandon() {
    if (state_->done) return;
    auto dropped = std::exchange(state_->continuations, {});
  }

  std::shared_ptr<State> state_;
};

// Copies share one task; when the last copy goes without completing it, the
// task is abandoned.
template <class T>
class TaskSource {
 public:
  const Task<T>& GetTask() const { return producer_->task; }
  bool SetResult(T value) { return producer_->task.Complete(std::move(value), nullptr); }
  bool SetError(std::exception_ptr error) { return producer_->task.Complete(std::nullopt, error); }

 private:
  struct Producer {
    Task<T> task;
    ~Producer() { task.Abandon(); }
  };
  std::shared_ptr<Producer> producer_ = std::make_shared<Producer>();
};

}  // namespace task
