#pragma once
// Engine-wide reset for tests.
#include <functional>

namespace engine {

// Destroys every scene object (their lifecycle callbacks run), stops every
// routine, forgets pending destroys, clears the frame hooks, resets time, the
// clock (back to a real clock), the layer names and the new-root scene id,
// then runs every registered reset step. Instance ids keep counting: they are
// never reused. Refused (logged) from inside a frame.
void ResetForTests();

// Services that keep state of their own register a reset step once (for
// example from a static object in their source file). Steps run in the order
// registered and stay registered across resets.
void AddResetStep(std::function<void()> step);

}  // namespace engine
