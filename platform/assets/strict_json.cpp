/*
 * Parses JSON and reads it with checks that throw a FormatError naming the place.
 * ParseStrictJson() looks for repeated keys; JsonReader then walks the value, and Field() and
 * Item() extend the path, so a bad entry is reported as, say, "m.files[2].size".
 */
#include "platform/assets/strict_json.h"

#include <set>
#include <vector>

#include "platform/assets/format_error.h"

namespace assets {

nlohmann::json ParseStrictJson(std::string_view text, std::string_view what) {
  // One set of keys for each object still open, innermost last. {"a":1,"b":{"a":2}} passes because
  // the inner "a" goes into its own set; {"a":1,"a":2} is refused.
  std::vector<std::set<std::string>> keys;
  std::string duplicate;
  auto callback = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    if (event == E::object_start) keys.emplace_back();
    if (event == E::object_end) keys.pop_back();
    if (event == E::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second &&
        duplicate.empty()) {
      duplicate = parsed.get<std::string>();
    }
    return true;
  };
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(text.begin(), text.end(), callback);
  } catch (const nlohmann::json::exception& e) {
    throw FormatError(std::string(what) + ": not valid JSON: " + e.what());
  }
  if (!duplicate.empty()) throw FormatError(std::string(what) + ": duplicate key \"" + duplicate + "\"");
  return value;
}

void JsonReader::Fail(const std::string& problem) const {
  throw FormatError(path_ + ": " + problem);
}

void JsonReader::RequireObject(std::initializer_list<std::string_view> required,
                               std::initializer_list<std::string_view> optional) const {
  if (!value_.is_object()) Fail("expected an object");
  for (auto key : required) {
    if (!value_.contains(key)) Fail("missing \"" + std::string(key) + "\"");
  }
  // Keys on neither list are refused, so a misspelt optional key is an error and not silently
  // ignored.
  for (const auto& [key, _] : value_.items()) {
    bool known = false;
    for (auto k : required) known = known || k == key;
    for (auto k : optional) known = known || k == key;
    if (!known) Fail("unknown key \"" + key + "\"");
  }
}

JsonReader JsonReader::Field(std::string_view key) const {
  // For a missing key at() throws the JSON library's own exception, not a FormatError, so
  // RequireObject() or a similar test belongs first.
  return JsonReader(value_.at(std::string(key)), path_ + "." + std::string(key));
}

JsonReader JsonReader::Item(size_t index) const {
  return JsonReader(value_.at(index), path_ + "[" + std::to_string(index) + "]");
}

size_t JsonReader::ArraySize() const {
  if (!value_.is_array()) Fail("expected an array");
  return value_.size();
}

std::string JsonReader::String() const {
  if (!value_.is_string()) Fail("expected a string");
  auto text = value_.get<std::string>();
  if (text.empty()) Fail("empty string");
  return text;
}

uint64_t JsonReader::Unsigned() const {
  // The parser stores non-negative integers as unsigned, so -1 and 1.0 both fail here.
  if (!value_.is_number_unsigned()) Fail("expected a non-negative integer");
  return value_.get<uint64_t>();
}

int64_t JsonReader::Integer() const {
  if (!value_.is_number_integer()) Fail("expected an integer");
  // Without this test 9223372036854775808, one past INT64_MAX, would turn negative in the
  // conversion.
  if (value_.is_number_unsigned() && value_.get<uint64_t>() > INT64_MAX) Fail("integer out of range");
  return value_.get<int64_t>();
}

}  // namespace assets
