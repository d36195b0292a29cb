// QuorvExtention::FormatString, the scripts' "%s" / "%d" formatter.
#include <charconv>
#include <limits>

#include "runtime/errors.h"
#include "runtime/extensions/quorv_extention.h"

namespace {

// Walks the format text once from left to right and swaps each "%s" or "%d" for the next value in
// the list. "%s" takes the value's own text, while "%d" goes through IntegerText, which passes a
// stored integer in the int32 range at once and puts everything else through ParsesAsInt32. All
// other characters are copied as they are. Running out of values, meeting a null one or failing
// the integer test raises, so no partial text is returned.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A 32-bit integer text: surrounding blanks and one sign allowed, digits only.
bool ParsesAsInt32(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  s = s.substr(b, e - b);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  uint64_t magnitude = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    // 2^31 itself passes here because "-2147483648" is valid; the return below refuses it without
    // the minus sign. Stopping this early also keeps the product far from overflow.
    if (magnitude > uint64_t{1} << 31) return false;
  }
  return negative || magnitude <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
}

std::string IntegerText(const LogArg& value) {
  if (const auto* i = std::get_if<int64_t>(&value.value())) {
    if (*i >= std::numeric_limits<int32_t>::min() && *i <= std::numeric_limits<int32_t>::max()) return value.Text();
  }
  std::string text = value.Text();
  if (!ParsesAsInt32(text)) throw runtime::ArgumentError(std::string(QuorvExtention::kExpectedInteger));
  // The text goes out as written, so " +7 " keeps its blanks and sign.
  return text;
}

}  // namespace

std::string QuorvExtention::FormatString(std::string_view format, const std::vector<LogArg>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // There is no escape for '%': "%%d" with the value 5 gives "%5", and a '%' at the end is
    // copied.
    bool placeholder = format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd');
    if (!placeholder) {
      out += format[i];
      continue;
    }
    if (next >= values.size()) throw runtime::ArgumentOutOfRangeError(std::string(kNotEnoughValues));
    const LogArg& value = values[next++];
    if (value.IsNull()) throw runtime::NullReferenceError("FormatString: a value is null");
    out += format[i + 1] == 's' ? value.Text() : IntegerText(value);
    ++i;
  }
  return out;
}
