/*
 * Strips spaces, tabs, carriage returns and newlines from both ends; the result still points into
 * the caller's buffer.
 */
#pragma once
#include <string_view>

namespace assets {

inline std::string_view TrimAsciiSpace(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace assets
