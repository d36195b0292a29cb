/*
 * Takes the shortest round-trip digits and the decimal exponent from std::to_chars and lays them
 * out again in fixed or E notation. Both public functions share one template and differ only in
 * type and precision.
 */
#include "runtime/text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace text {
namespace {

// Builds the text from to_chars' shortest scientific form ("d.ddde±x").
template <typename F>
std::string Format(F value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  bool negative = sci[0] == '-';
  // The sign is read from the text, not by comparing with zero, so negative zero keeps it.
  if (negative) sci.erase(0, 1);
  size_t e = sci.find('e');
  int exponent = std::atoi(sci.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (sci[i] != '.') digits.push_back(sci[i]);
  std::string out = negative ? "-" : "";
  // Precision never rounds the digits, it only picks the notation: the double 1e14 gives
  // 100000000000000, 1e15 gives 1E+15.
  if (exponent > -5 && exponent < precision) {
    if (exponent < 0) {
      out += "0.";
      // For 0.00012 the exponent is -4 and the digits are 12, so three zeros go between.
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
      out += digits;
      out.append(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(exponent) + 1);
      out += '.';
      out += digits.substr(static_cast<size_t>(exponent) + 1);
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += exponent < 0 ? "E-" : "E+";
  int magnitude = std::abs(exponent);
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

}  // namespace

std::string FormatDouble(double value) { return Format(value, 15); }
std::string FormatFloat(float value) { return Format(value, 7); }

}  // namespace text
