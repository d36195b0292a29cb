/*
 * Decides whether a string may serve as a plain file name and words the reason when it may not.
 * The tests run from specific to general: the last one, a character whitelist, would also refuse
 * separators and NUL, but the earlier ones give a clearer message. One entry point returns the
 * reason and the other throws it with the caller's label in front.
 */
#include "platform/assets/file_name.h"

#include "platform/assets/format_error.h"
#include "platform/engine/log_quote.h"

namespace assets {
namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '.' || c == '_' || c == '-';
}

std::string Quoted(std::string_view name) {
  std::string out = "\"";
  for (char c : engine::CutForLog(name)) {
    // A raw NUL would end the message early wherever it is handled as a C string.
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::optional<std::string> FileNameProblem(std::string_view name) {
  if (name.empty()) return "empty file name";
  // No file system stores a longer name in one folder entry.
  if (name.size() > kMaxFileNameBytes) {
    return "file name longer than " + std::to_string(kMaxFileNameBytes) + " bytes " + Quoted(name);
  }
  // The second test catches drive prefixes: "C:x" has ':' at index 1.
  if (name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':')) {
    return "absolute path " + Quoted(name);
  }
  if (name.find('\0') != std::string_view::npos) return "NUL in file name " + Quoted(name);
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
    return "path separator in file name " + Quoted(name);
  }
  // Matches anywhere, so "a..b" is refused as well as "..".
  if (name.find("..") != std::string_view::npos) return "\"..\" in file name " + Quoted(name);
  if (name == ".") return "\".\" is not a file name";
  for (char c : name) {
    if (!IsNameChar(c)) return "character outside [A-Za-z0-9._-] in file name " + Quoted(name);
  }
  return std::nullopt;
}

void RequireValidFileName(std::string_view name, std::string_view what) {
  if (auto problem = FileNameProblem(name)) throw FormatError(std::string(what) + ": " + *problem);
}

}  // namespace assets
