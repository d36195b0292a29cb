/*
 * Runs one table of names through both ways of checking a file name and expects them to agree.
 * FileNameProblem returns an optional description, and RequireValidFileName throws FormatError for
 * the same names.
 */
#include "platform/assets/file_name.h"

#include <gtest/gtest.h>

#include "platform/assets/format_error.h"

namespace assets {
namespace {

TEST(FileName, RefusesAnythingButAPlainName) {
  struct Case {
    std::string name;
    const char* problem;  // nullptr: accepted
  };
  // Some names break more than one rule, and the expected text fixes which one is reported: "../x"
  // gives the separator, not the "..". A single letter before a colon, as in "C:evil", counts as
  // absolute, while "ab:c" is only a bad character. The NUL case passes its length, 3, since a
  // plain literal would end at "a" and be accepted.
  const Case cases[] = {
      {"ui_3f2a9c01.bundle", nullptr},
      {"DefaultPackage_1.0.3.manifest.json", nullptr},
      {"a-b_C.9", nullptr},
      {".hidden", nullptr},
      {"", "empty"},
      {"/etc/passwd", "absolute"},
      {"\\share", "absolute"},
      {"C:evil", "absolute"},
      {"../x", "separator"},
      {"a/b", "separator"},
      {"a\\b", "separator"},
      {"..", "\"..\""},
      {"x..y", "\"..\""},
      {".", "\".\""},
      {std::string("a\0b", 3), "NUL"},
      {"a b", "outside [A-Za-z0-9._-]"},
      {"naïve", "outside [A-Za-z0-9._-]"},
      {"a\nb", "outside [A-Za-z0-9._-]"},
      {"ab:c", "outside [A-Za-z0-9._-]"},
  };
  for (const auto& c : cases) {
    auto problem = FileNameProblem(c.name);
    if (c.problem == nullptr) {
      EXPECT_FALSE(problem) << c.name << ": " << problem.value_or("");
      EXPECT_NO_THROW(RequireValidFileName(c.name, "file"));
    } else {
      ASSERT_TRUE(problem) << c.name;
      EXPECT_NE(problem->find(c.problem), std::string::npos) << c.name << ": " << *problem;
      EXPECT_THROW(RequireValidFileName(c.name, "file"), FormatError);
    }
  }
}

}  // namespace
}  // namespace assets
