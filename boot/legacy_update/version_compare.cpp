/*
 * Orders dotted version strings by cutting each at its dots and comparing part counts first, then
 * the numbers from the left. The first differing pair decides, so later parts are not even parsed:
 * "2.x" against "1.0" gives false without an error.
 */
#include "boot/legacy_update/version_compare.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace legacy_update {
namespace {

// Empty parts are kept: "5..3" has three parts.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// The whole part must be the number; a sign is allowed as in a plain decimal parse.
int32_t ParsePart(std::string_view part) {
  std::string_view digits = part;
  // from_chars takes a minus sign but no plus, so a plus is removed first; the check below then
  // refuses "+-5", which would otherwise read as -5.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
      (part.front() == '+' && !digits.empty() && digits.front() == '-')) {
    throw std::invalid_argument("version part is not a decimal integer: \"" + std::string(part) + "\"");
  }
  return value;
}

}  // namespace

bool IsLeftVersionSmallerThanRight(std::string_view left, std::string_view right) {
  // Empty versions are settled before splitting, because Split turns "" into one empty part that
  // ParsePart rejects.
  if (left.empty() && right.empty()) return false;
  if (left.empty()) return true;
  if (right.empty()) return false;
  auto l = Split(left);
  auto r = Split(right);
  if (l.size() != r.size()) return l.size() < r.size();
  for (size_t i = 0; i < l.size(); ++i) {
    int32_t a = ParsePart(l[i]);
    int32_t b = ParsePart(r[i]);
    if (a != b) return a < b;
  }
  return false;
}

}  // namespace legacy_update
