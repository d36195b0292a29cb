/*
 * Formats a double with a fixed number of decimals by rounding its decimal digits as text, which
 * avoids a further binary rounding step. The string overload gets its count from FixedDecimals and
 * hands it to the integer overload, which prints 15 significant digits, cuts them, carries and
 * places the point.
 */
#include "platform/engine/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

std::optional<int> FixedDecimals(std::string_view f) {
  if (f.size() >= 2 && (f[0] == 'f' || f[0] == 'F')) {
    int n = 0;
    for (char c : f.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
      // Checking after each digit also stops a long digit run from overflowing n.
      if (n > 15) return std::nullopt;
    }
    return n;
  }
  if (f == "0") return 0;
  if (f.size() >= 3 && f.substr(0, 2) == "0." && f.size() - 2 <= 15) {
    for (char c : f.substr(2))
      if (c != '0') return std::nullopt;
    return static_cast<int>(f.size() - 2);
  }
  return std::nullopt;
}

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  // The value as 15 significant decimal digits: d.dddddddddddddde±x.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  std::string digits;
  for (const char* p = buf; *p && *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  // digits[i] stands for 10^(exponent - i). Keep the digits down to 10^-decimals.
  const int keep = exponent + 1 + decimals;  // how many of the digits survive
  std::string kept;
  bool roundUp = false;
  if (keep >= static_cast<int>(digits.size())) {
    kept = digits + std::string(keep - digits.size(), '0');
  } else if (keep >= 0) {
    kept = digits.substr(0, keep);
    // keep can be 0: 0.5 at 0 decimals leaves kept empty, and the carry below makes it 1.
    roundUp = digits[keep] >= '5';  // half away from zero
  } else {
    kept = "";
    roundUp = false;
  }
  // kept holds the integer (value * 10^decimals) as text; add the carry.
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[i] == '9') {
        kept[i] = '0';
      } else {
        ++kept[i];
        break;
      }
    }
    // The carry ran off the front, as when 999 becomes 1000.
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  // Guarantees at least one integer digit: 5 at 2 decimals becomes 005, giving 0.05.
  if (static_cast<int>(kept.size()) <= decimals) kept.insert(0, decimals + 1 - kept.size(), '0');
  std::string out = kept.substr(0, kept.size() - decimals);
  // The size() - 1 limit leaves one zero when the integer part is all zeros.
  out.erase(0, std::min(out.find_first_not_of('0'), out.size() - 1));  // leading zeros
  if (decimals > 0) out += "." + kept.substr(kept.size() - decimals);
  // Tested after rounding, so -0.001 at 2 decimals prints 0.00.
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

std::optional<std::string> FormatFixed(double value, std::string_view format) {
  auto decimals = FixedDecimals(format);
  if (!decimals) return std::nullopt;
  return FormatFixed(value, *decimals);
}

}  // namespace engine
