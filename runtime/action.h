#pragma once
// A one-argument callback with an identity. Copies of one Action are the same
// callback (they compare equal); two Actions made separately, even from the
// same function, are different callbacks. This is what lets a callback be
// removed again from a list it was added to.
#include <functional>
#include <memory>
#include <utility>

template <typename T>
class Action {
 public:
  using Function = std::function<void(const T&)>;

  Action() = default;
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action>>>
  Action(F&& f) : fn_(std::make_shared<const Function>(std::forward<F>(f))) {}  // NOLINT: implicit by design

  void operator()(const T& value) const { (*fn_)(value); }
  explicit operator bool() const { return fn_ && *fn_; }
  bool operator==(const Action& other) const { return fn_ == other.fn_; }

 private:
  std::shared_ptr<const Function> fn_;
};
