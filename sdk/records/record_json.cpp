/*
 * Holds the non-template half of the JSON conversion: parsing and dumping whole texts, finding
 * members, and converting single values. The record templates call Find for a member and then the
 * ReadValue overload of its type, which accepts the exact JSON type first and tries looser forms
 * only for the general reader. Whatever no branch accepts ends in WrongType or OutOfRange, which
 * name the member but not its value.
 */
#include "sdk/records/record_json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace VQ::SDK::Json {
namespace {

// Folds A to Z only and ignores the locale; other bytes, such as those of UTF-8 letters, must
// match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

[[noreturn]] void OutOfRange(std::string_view name) {
  throw runtime::OverflowError("JSON member \"" + std::string(name) + "\" is outside the range of a 32-bit integer");
}

int32_t ToInt32(const Value& v, std::string_view name) {
  if (v.is_number_unsigned()) {
    // Compared as unsigned first, because 18446744073709551615 read as int64_t would turn into -1
    // and pass the range check below.
    if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) OutOfRange(name);
    return static_cast<int32_t>(v.get<uint64_t>());
  }
  int64_t n = v.get<int64_t>();
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) OutOfRange(name);
  return static_cast<int32_t>(n);
}

}  // namespace

Value Parse(std::string_view text, std::string_view what) {
  try {
    return Value::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // The library's message quotes the text near the fault; keep it out.
    throw runtime::FormatError(std::string(what) + ": not valid JSON (at byte " + std::to_string(e.byte) + ")");
  }
}

std::string Dump(const Value& value) {
  try {
    return value.dump();
  } catch (const nlohmann::json::type_error&) {
    throw runtime::FormatError("a text in the record is not valid UTF-8");
  }
}

// The pointer leads into object, so it is good only while object lives unchanged.
const Value* Find(const Value& object, std::string_view name, Reader reader) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(std::string(name));
  // An exact name wins even when it comes later: looking up uid in {"UID":"a","uid":"b"} gives
  // "b".
  if (it != object.end()) return &*it;
  if (reader == Reader::Engine) return nullptr;
  for (auto item = object.begin(); item != object.end(); ++item) {
    if (EqualsIgnoreCase(item.key(), name)) return &*item;
  }
  return nullptr;
}

// " null " counts as null but "NULL" does not; that goes on to the parser and fails there.
bool IsBlankOrNull(std::string_view text) {
  std::string_view t = Trim(text);
  return t.empty() || t == "null";
}

void WrongType(std::string_view name, std::string_view expected) {
  throw runtime::FormatError("JSON member \"" + std::string(name) + "\" is not " + std::string(expected));
}

void ReadValue(const Value& v, OptText& out, Reader reader, std::string_view name) {
  if (v.is_null()) {
    out.reset();
  } else if (v.is_string()) {
    out = v.get<std::string>();
  } else if (reader == Reader::General && (v.is_number() || v.is_boolean())) {
    // Uses the JSON spelling, so true becomes "true" and 1.50 becomes "1.5".
    out = v.dump();
  } else {
    WrongType(name, "a text");
  }
}

void ReadValue(const Value& v, int32_t& out, Reader reader, std::string_view name) {
  if (v.is_number_integer()) {
    out = ToInt32(v, name);
    return;
  }
  if (reader == Reader::General) {
    // Null leaves out as it was, so the record keeps its default.
    if (v.is_null()) return;
    if (v.is_number_float()) {
      double d = v.get<double>();
      // 5.0 is taken as 5, while 5.5 is refused rather than rounded.
      if (d != std::floor(d)) WrongType(name, "an integer");
      // Must come before the cast, since converting a double outside the int32_t range is
      // undefined behaviour.
      if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) OutOfRange(name);
      out = static_cast<int32_t>(d);
      return;
    }
    if (v.is_string()) {
      std::string_view s = Trim(v.get_ref<const std::string&>());
      // std::from_chars does not accept a leading plus, so "+12" is parsed as "12".
      if (!s.empty() && s.front() == '+') s.remove_prefix(1);
      int64_t n = 0;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
      // Tested before the general failure check, so that a text with too many digits reports an
      // overflow and not a wrong type.
      if (ec == std::errc::result_out_of_range) OutOfRange(name);
      // Parsing stops at the first foreign character; requiring end to reach the end of the text
      // refuses "12abc".
      if (ec != std::errc() || end != s.data() + s.size() || s.empty()) WrongType(name, "an integer");
      // A text such as "3000000000" fits int64_t and is caught only here.
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) OutOfRange(name);
      out = static_cast<int32_t>(n);
      return;
    }
  }
  WrongType(name, "an integer");
}

void ReadValue(const Value& v, bool& out, Reader reader, std::string_view name) {
  if (v.is_boolean()) {
    out = v.get<bool>();
    return;
  }
  if (reader == Reader::General) {
    if (v.is_null()) return;
    if (v.is_number_integer()) {
      // Any nonzero integer is true, -1 included; the text "1" is refused, as texts must spell
      // true or false.
      out = v.get<int64_t>() != 0;
      return;
    }
    if (v.is_string()) {
      std::string_view s = Trim(v.get_ref<const std::string&>());
      if (EqualsIgnoreCase(s, "true")) {
        out = true;
        return;
      }
      if (EqualsIgnoreCase(s, "false")) {
        out = false;
        return;
      }
    }
  }
  WrongType(name, "a boolean");
}

void ReadValue(const Value& v, double& out, Reader reader, std::string_view name) {
  // Integers count as numbers, so both readers take 5 as 5.0.
  if (v.is_number()) {
    out = v.get<double>();
    return;
  }
  if (reader == Reader::General) {
    if (v.is_null()) return;
    if (v.is_string()) {
      std::string_view s = Trim(v.get_ref<const std::string&>());
      double d = 0;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
      // std::from_chars also understands "inf" and "nan"; isfinite keeps them out.
      if (ec == std::errc() && end == s.data() + s.size() && !s.empty() && std::isfinite(d)) {
        out = d;
        return;
      }
    }
  }
  WrongType(name, "a number");
}

// Null throws here; an optional map is reset by the std::optional overload before this one is
// reached.
void ReadValue(const Value& v, TextMap& out, Reader reader, std::string_view name) {
  if (!v.is_object()) WrongType(name, "an object");
  out.clear();
  for (auto item = v.begin(); item != v.end(); ++item) {
    OptText text;
    ReadValue(*item, text, reader, item.key());
    // The map cannot hold an unset text, so a null entry keeps its key with an empty text.
    out.emplace_back(item.key(), text.value_or(""));
  }
}

Value WriteValue(const OptText& v, Writer writer) {
  if (v) return *v;
  if (writer == Writer::Engine) return "";
  return nullptr;
}

Value WriteValue(const TextMap& v, Writer) {
  Value object = Value::object();
  // A repeated key keeps its first place with its last text: a=1, b=2, a=3 is written as
  // {"a":"3","b":"2"}.
  for (const auto& [key, text] : v) object[key] = text;
  return object;
}

}  // namespace VQ::SDK::Json
