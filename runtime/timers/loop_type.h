#pragma once
// How a counted or endless timer repeats. Incremental behaves as Restart;
// PingPong differs only in the time a value option receives.
enum class LoopType : int {
  None = 0,
  Restart = 1,
  PingPong = 2,
  Incremental = 3,
};
