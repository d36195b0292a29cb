// QuorvExtention: formatting, bits, index helpers, time texts and identifiers.
#include <climits>
#include <ctime>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/extensions/quorv_extention.h"

namespace {

using QE = QuorvExtention;

// Values are used up from left to right by %s and %d alone. In "%x %s" the unknown %x stays as
// text and takes no value, so "a" goes to %s. Doubling the sign is no escape: in "%%s" the first %
// is plain text and the following %s is replaced, which gives "%a".
TEST(FormatString, Placeholders) {
  struct Row {
    const char* format;
    std::vector<LogArg> values;
    const char* expected;
  };
  const Row rows[] = {
      {"%s has %d items", {"Bag", 3}, "Bag has 3 items"},
      {"%s has %d items", {"Bag", "007"}, "Bag has 007 items"},  // inserted unchanged
      {"%d", {" -12 "}, " -12 "},
      {"%d", {"+5"}, "+5"},
      {"%d", {2.0}, "2"},                      // script numbers arrive as doubles
      {"%d", {"2147483647"}, "2147483647"},
      {"%d", {"-2147483648"}, "-2147483648"},
      {"%s %s", {true, 0.1f}, "True 0.1"},
      {"%s", {0.1}, "0.1"},
      {"100%", {}, "100%"},                     // a lone % is plain text
      {"%x %s", {"a"}, "%x a"},
      {"%s", {"a", "ignored"}, "a"},
      {"%%s", {"a"}, "%a"},
      {"", {}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    EXPECT_EQ(QE::FormatString(row.format, row.values), row.expected);
  }
}

TEST(FormatString, Failures) {
  // Caught by hand because the message is part of what is checked, and EXPECT_THROW looks at the
  // type only.
  try {
    QE::FormatString("%s has %d items", {"Bag"});
    FAIL() << "expected an error";
  } catch (const runtime::ArgumentOutOfRangeError& e) {
    EXPECT_STREQ(e.what(), "Not enough values provided for format string.");
  }
  // The text "5.0" is refused although the number 2.0 passes for %d above: text has to be an
  // integer as written, while a double only needs a whole value. 2147483648 and 2^40 are whole but
  // do not fit in 32 bits.
  const std::vector<LogArg> notIntegers[] = {{"x"}, {"5.0"}, {2.5}, {"2147483648"}, {int64_t{1} << 40}, {true}, {""}};
  for (const auto& values : notIntegers) {
    try {
      QE::FormatString("%d", values);
      // Records the failure without leaving the loop, so the remaining values are still tried.
      ADD_FAILURE() << values[0].Text();
    } catch (const runtime::ArgumentError& e) {
      EXPECT_STREQ(e.what(), "Expected an integer for %d format.");
    }
  }
  EXPECT_THROW(QE::FormatString("%s", {LogArg()}), runtime::NullReferenceError);
}

TEST(SecondToHHMMSS, Texts) {
  struct Row {
    double seconds;
    const char* text;
  };
  // 3725.9 is 3600 + 2 x 60 + 5.9, and the fraction is cut off, not rounded, as 59.999 also shows.
  // The sign is judged before the cut, since -0.001 gives "-" and not "00:00:00". Hours may take
  // more than two digits.
  for (Row row : {Row{3725.9, "01:02:05"}, Row{-1, "-"}, Row{-0.001, "-"}, Row{0, "00:00:00"},
                  Row{59.999, "00:00:59"}, Row{360000, "100:00:00"}}) {
    EXPECT_EQ(QE::SecondToHHMMSS(row.seconds), row.text) << row.seconds;
  }
  EXPECT_THROW(QE::SecondToHHMMSS(std::nan("")), runtime::ArgumentError);
  EXPECT_THROW(QE::SecondToHHMMSS(HUGE_VAL), runtime::ArgumentError);
}

TEST(BitOperations, Table) {
  struct Row {
    const char* what;
    int32_t got, expected;
  };
  // Shift counts and bit numbers use their low five bits, so 33 acts as 1, -1 as 31 and 34 as 2.
  // UpdateState takes the value, then the new state, then the bit. With 5 being binary 101,
  // clearing bit 2 leaves 001 and setting bit 1 gives 111; a state other than 0 or 1 changes
  // nothing.
  const Row rows[] = {
      {"and", QE::BitAndOperation(12, 10), 8},
      {"or", QE::BitOrOperation(12, 10), 14},
      {"xor", QE::BitXorOperation(12, 10), 6},
      {"not", QE::BitNotOperation(0), -1},
      {"left", QE::LeftShift(1, 3), 8},
      {"left by 33 is by 1", QE::LeftShift(1, 33), 2},
      {"left by -1 is by 31", QE::LeftShift(1, -1), INT_MIN},
      {"left out of the top", QE::LeftShift(INT_MIN, 1), 0},
      {"right copies the sign", QE::RightShift(-8, 1), -4},
      {"right by 32 is by 0", QE::RightShift(-8, 32), -8},
      {"right of INT_MIN by 31", QE::RightShift(INT_MIN, 31), -1},
      {"check bit 2 of 5", QE::CheckState(5, 2), 1},
      {"check bit 1 of 5", QE::CheckState(5, 1), 0},
      {"check bit 31", QE::CheckState(INT_MIN, 31), 1},
      {"check bit 34 is bit 2", QE::CheckState(4, 34), 1},
      {"update with 2 keeps", QE::UpdateState(5, 2, 0), 5},
      {"update with -1 keeps", QE::UpdateState(5, -1, 0), 5},
      {"clear bit 2", QE::UpdateState(5, 0, 2), 1},
      {"set bit 1", QE::UpdateState(5, 1, 1), 7},
      {"set bit 31", QE::UpdateState(0, 1, 31), INT_MIN},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.expected) << row.what;
}

// Leading zeros are dropped, but zero itself still gives one digit. Negative values print their
// two's complement pattern, so the argument's type decides between 32 and 64 digits; the braced
// types select the overload.
TEST(BitOperations, BinaryDigits) {
  EXPECT_EQ(QE::IntToBytesStr(int32_t{0}), "0");
  EXPECT_EQ(QE::IntToBytesStr(int32_t{5}), "101");
  EXPECT_EQ(QE::IntToBytesStr(int32_t{-1}), std::string(32, '1'));
  EXPECT_EQ(QE::IntToBytesStr(int64_t{-1}), std::string(64, '1'));
  EXPECT_EQ(QE::IntToBytesStr(int32_t{INT_MIN}), "1" + std::string(31, '0'));
  EXPECT_EQ(QE::IntToBytesStr(int64_t{6}), "110");
}

TEST(IndexHelpers, Table) {
  struct Row {
    int32_t index, count, forward, back;
  };
  // The rows fit (index + 1) % count and (index - 1 + count) % count. Adding the count first is
  // what turns a step back from 0 with 4 entries into 3. It helps only down to one count below
  // zero: -7 with 3 gives -5 % 3 = -2, so a far negative index yields a negative result.
  const Row rows[] = {
      {0, 4, 1, 3},
      {3, 4, 0, 2},
      {-5, 3, -1, 0},          // the remainder keeps the dividend's sign
      {-7, 3, -0, -2},
      {7, 0, 8, 6},            // count 0: the dividend itself
      {INT_MAX, 4, 0, -2},     // sums wrap like 32-bit ints
      {INT_MIN, -1, 0, 0},     // no trap on INT_MIN % -1
      {5, -3, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.index << " / " << row.count);
    EXPECT_EQ(QE::IndexForward(row.index, row.count), row.forward);
    EXPECT_EQ(QE::IndexBack(row.index, row.count), row.back);
  }
}

TEST(IndexHelpers, CursorToIndex) {
  struct Row {
    float cursor, space;
    int32_t count, slot;
  };
  // The cursor is divided by the spacing, rounded to the nearest slot and wrapped into 0 to count
  // - 1. For example 250 / 100 = 2.5 rounds to 3, which wraps to 0 with 3 slots, and -0.6 rounds
  // to -1, which wraps to 4 with 5. Unlike the index helpers, far negative input such as -12 still
  // lands in range.
  for (Row row : {Row{-1.2f, 1, 5, 4}, Row{2.5f, 1, 5, 3}, Row{0, 1, 5, 0}, Row{4.6f, 1, 5, 0},
                  Row{-0.4f, 1, 5, 0}, Row{-0.6f, 1, 5, 4}, Row{250, 100, 3, 0}, Row{-12, 1, 5, 3}}) {
    EXPECT_EQ(QE::CursorToIndex(row.cursor, row.space, row.count), row.slot) << row.cursor;
  }
  // A count or spacing of zero, a cursor that is not a number and a quotient too large for an
  // integer have no slot, so they raise an error instead of giving an index.
  EXPECT_THROW(QE::CursorToIndex(1, 1, 0), runtime::ArgumentOutOfRangeError);
  EXPECT_THROW(QE::CursorToIndex(1, 0, 5), runtime::ArgumentOutOfRangeError);
  EXPECT_THROW(QE::CursorToIndex(std::nanf(""), 1, 5), runtime::ArgumentOutOfRangeError);
  EXPECT_THROW(QE::CursorToIndex(3e38f, 1, 1), runtime::ArgumentOutOfRangeError);
}

// Digests come out in upper-case hex, unlike the GUID below, so the two need different case
// handling when compared as text.
TEST(Identifiers, Md5Vectors) {
  EXPECT_EQ(QE::GetMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(QE::GetMD5("The quick brown fox jumps over the lazy dog"), "9E107D9D372BB6826BD81D3542A419D6");
  EXPECT_EQ(QE::GetMD5("\xff"), QE::GetMD5("\xEF\xBF\xBD"));  // ill-formed bytes read as U+FFFD
}

TEST(Identifiers, GuidForms) {
  std::string guid = QE::GetRandomGuid();
  EXPECT_EQ(guid.size(), 32u);
  EXPECT_EQ(guid.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(guid, QE::GetRandomGuid());
  EXPECT_NE(QE::GenerateUUID(), QE::GenerateUUID());
}

TEST(SystemTime, SecondsSince1970OnTheLocalClock) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::time_t epoch = 0;
  std::tm epochLocal{};
  localtime_r(&epoch, &epochLocal);
  // The expected value is the local clock reading now minus the local reading at the epoch. The
  // two UTC offsets may differ: with +2 hours today and +1 hour in 1970, one hour is added to the
  // UTC count. The 5 seconds allowed below cover the time between the two clock reads.
  double expected = static_cast<double>(now) + static_cast<double>(local.tm_gmtoff - epochLocal.tm_gmtoff);
  EXPECT_NEAR(QE::GetSystemTime(), expected, 5.0);
  EXPECT_NEAR(QE::GetSystemMilliTime() / 1000.0, expected, 5.0);
}

TEST(QuorvExtentionMembers, CountWithTheConstructor) {
  // A set drops duplicates, so equal sizes mean that no member name is listed twice.
  std::set<std::string_view> names(QE::kMemberNames.begin(), QE::kMemberNames.end());
  EXPECT_EQ(names.size(), QE::kMemberNames.size());
  EXPECT_EQ(extensions::kQuorvExtentionBindingEntries, 53);
}

}  // namespace
