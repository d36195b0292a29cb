#pragma once
// Named delayed calls on a component: Invoke("Play", 2, fn) calls fn once
// after 2 seconds of scaled time (from the frame of the call). Unlike
// routines they keep counting, and fire, while the component's object is
// inactive or the component disabled; they end with the component. They run
// in the frame's routine phase, before the frame-stepped routines, in the
// order they fall due; a name may be pending more than once.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

class DelayedCalls {
 public:
  static void Invoke(Component* owner, std::string name, float delaySeconds, std::function<void()> call);
  // Cancels the owner's pending calls of that name (every name when empty).
  static void Cancel(Component* owner, std::string_view name = {});
  static bool IsPending(const Component* owner, std::string_view name = {});
  // Runs the calls that are due (the frame driver does this once a frame).
  static void RunDue();
};

}  // namespace engine
