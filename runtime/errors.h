#pragma once
// The error kinds that host services raise toward their callers. The script
// binding maps each kind to the matching script exception, so a failing call
// from a script arrives there as an ordinary catchable error.
#include <stdexcept>
#include <string>

namespace runtime {

// A lookup of a key that is not there.
struct KeyNotFoundError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A text that does not have the expected form (for example not a number).
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A number outside the range of its type.
struct OverflowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// An argument that is not allowed (missing, empty where it must not be, ...).
struct ArgumentError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};
// An index or count outside its collection.
struct ArgumentOutOfRangeError : std::out_of_range {
  using std::out_of_range::out_of_range;
};
// Use of an object that is not there.
struct NullReferenceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace runtime
