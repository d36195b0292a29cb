#pragma once
// The test that tells an ES module from a CommonJS module by its text: a line
// that begins with a keyword ("import" or "export"), a space and at least one
// character that is a space or not white space. A line is the start of the
// text or whatever follows a line feed (an optional carriage return before
// the line feed changes nothing). A keyword after a tab, or in the middle of
// a line, does not count.
//
// Scanned by hand: module bundles are often one multi-megabyte line, where a
// backtracking expression engine runs out of stack.
#include <string_view>

namespace XOR {

class EsmLinePattern {
 public:
  constexpr EsmLinePattern(std::string_view keyword, std::string_view pattern)
      : keyword_(keyword), pattern_(pattern) {}

  bool IsMatch(std::string_view text) const;
  // The pattern in the usual expression notation, for logs and readers.
  std::string_view Pattern() const { return pattern_; }

 private:
  bool MatchesAt(std::string_view text, size_t lineStart) const;
  std::string_view keyword_;
  std::string_view pattern_;
};

}  // namespace XOR
