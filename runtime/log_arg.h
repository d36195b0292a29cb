#pragma once
// One argument of a log call: nothing (null), a bool, an integer, a double,
// a float or a text. Each kind keeps its own text form: "True"/"False",
// decimal integers, the shortest round-trip form of doubles and of floats
// (0.1f is "0.1", not the digits of its double value).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

class LogArg {
 public:
  using Value = std::variant<std::monostate, bool, int64_t, double, float, std::string>;

  LogArg() = default;
  LogArg(std::nullptr_t) {}
  LogArg(bool v) : value_(v) {}
  template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> &&
                                             !std::is_same_v<I, char>, int> = 0>
  LogArg(I v) : value_(static_cast<int64_t>(v)) {}
  LogArg(double v) : value_(v) {}
  LogArg(float v) : value_(v) {}
  LogArg(char c) : value_(std::string(1, c)) {}
  LogArg(const char* s) : value_(s ? Value(std::string(s)) : Value()) {}
  LogArg(std::string_view s) : value_(std::string(s)) {}
  LogArg(std::string s) : value_(std::move(s)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  const Value& value() const { return value_; }

  // The argument's text; "" for null.
  std::string Text() const;
  void AppendTo(std::string& out) const;

 private:
  Value value_;
};
