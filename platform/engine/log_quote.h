#pragma once
// Outside text (a server's answer, a file's contents) quoted in a log line or
// an error is cut to a fixed length with its full length stated, so a hostile
// answer cannot write a line of gigabytes. Header only: the file formats use
// it without the engine library.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kLogQuoteBytes = 200;

// The text when it is short enough; else its first kLogQuoteBytes bytes (not
// ending inside a UTF-8 sequence) + "... (N bytes)".
inline std::string CutForLog(std::string_view text, std::size_t limit = kLogQuoteBytes) {
  if (text.size() <= limit) return std::string(text);
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
