/*
 * Copies a text and puts a fixed mask in place of each value that follows a secret member name.
 * MaskSecrets goes from string to string: StringEnd finds where one closes, IsSecretName judges it
 * once a colon is seen behind it, and ValueEnd tells how much input to skip. Nothing is kept
 * between calls.
 */
#include "sdk/orvi/answer_log_mask.h"

#include <array>

namespace VQ::SDK {
namespace {

// Must stay in lower case, because IsSecretName lowers only the raw side.
constexpr std::array<std::string_view, 3> kSecretNames = {"token", "password", "secret"};
constexpr std::string_view kMask = "\"***\"";

bool IsSecretName(std::string_view raw) {
  for (std::string_view name : kSecretNames) {
    if (raw.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < raw.size() && same; ++i) {
      char c = raw[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == name[i];
    }
    if (same) return true;
  }
  return false;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// End (one past the closing quote) of the string that starts at `open`, or npos.
size_t StringEnd(std::string_view text, size_t open) {
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      // Steps over the escaped character, so in "a\"b" the middle quote does not end the string.
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// End of the JSON value that starts at `start`: a string, a balanced object or
// array, or a bare word up to the next separator.
size_t ValueEnd(std::string_view text, size_t start) {
  if (start >= text.size()) return start;
  char c = text[start];
  if (c == '"') return StringEnd(text, start);
  if (c == '{' || c == '[') {
    int depth = 0;
    for (size_t i = start; i < text.size(); ++i) {
      char d = text[i];
      if (d == '"') {
        size_t end = StringEnd(text, i);
        if (end == std::string_view::npos) return end;
        // Strings are jumped whole, so a brace inside one leaves depth alone; the loop's ++i then
        // lands just past the closing quote.
        i = end - 1;
      } else if (d == '{' || d == '[') {
        ++depth;
      } else if (d == '}' || d == ']') {
        if (--depth == 0) return i + 1;
      }
    }
    return std::string_view::npos;
  }
  size_t i = start;
  while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsSpace(text[i])) ++i;
  return i;
}

}  // namespace

std::string MaskSecrets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out += text[i++];
      continue;
    }
    size_t end = StringEnd(text, i);
    if (end == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    // Drops both quotes: with "token" at i = 0, end is 7 and the name is the 5 characters from
    // index 1.
    std::string_view name = text.substr(i + 1, end - i - 2);
    out.append(text.substr(i, end - i));
    i = end;
    size_t colon = i;
    while (colon < text.size() && IsSpace(text[colon])) ++colon;
    // A string without a colon behind it is a value, so "token" as plain data masks nothing.
    if (colon >= text.size() || text[colon] != ':' || !IsSecretName(name)) continue;
    size_t value = colon + 1;
    while (value < text.size() && IsSpace(text[value])) ++value;
    size_t valueEnd = ValueEnd(text, value);
    out.append(text.substr(i, value - i));
    out.append(kMask);
    if (valueEnd == std::string_view::npos) break;  // the rest is the unterminated secret
    i = valueEnd;
  }
  return out;
}

}  // namespace VQ::SDK
