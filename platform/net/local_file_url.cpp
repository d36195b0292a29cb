/*
 * Tells local paths from network URLs and undoes percent escapes. The two functions are
 * independent: a path cut from a URL comes back still escaped, and decoding it is a separate call.
 */
#include "platform/net/local_file_url.h"

#include <array>

namespace net {

namespace {

// Prefixes must be lower case, since StartsWithNoCase() folds only the text.
constexpr std::array<std::string_view, 2> kFilePrefixes = {"jar:file://", "file://"};
constexpr std::string_view kLocalHost = "localhost/";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> LocalPathFromUrl(std::string_view url) {
  for (std::string_view prefix : kFilePrefixes) {
    if (!StartsWithNoCase(url, prefix)) continue;
    std::string_view path = url.substr(prefix.size());
    if (StartsWithNoCase(path, kLocalHost)) path.remove_prefix(kLocalHost.size() - 1);
    return std::string(path);
  }
  if (!url.empty() && url.front() == '/') return std::string(url);
  return std::nullopt;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two characters after the sign, so a trailing "%4" is copied as it stands. "%2F"
    // becomes 2 * 16 + 15 = 47, a slash. Decoded output is not decoded again.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace net
