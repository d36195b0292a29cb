#pragma once
// The four diagonal facings of a walking character.
enum class NavDirection : int {
  RIGHT_UP = 0,
  LEFT_UP = 1,
  LEFT_DOWN = 2,
  RIGHT_DOWN = 3,
  None = 999,
};
