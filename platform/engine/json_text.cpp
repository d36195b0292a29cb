#include "platform/engine/json_text.h"

#include <algorithm>

namespace engine {

namespace {

const char* KindName(const nlohmann::ordered_json& v) {
  if (v.is_number()) return "number";
  if (v.is_string()) return "text";
  if (v.is_boolean()) return "boolean";
  if (v.is_array()) return "array";
  if (v.is_object()) return "object";
  return "null";
}

// A field's kind is that of its current value; a field now null (an unset
// text or record) takes null, a text or an object. Objects are checked field
// by field, so a nested record is checked before anything is written.
void CheckKind(const std::string& path, const nlohmann::ordered_json& current, const nlohmann::ordered_json& incoming) {
  bool fits = current.is_null() ? (incoming.is_null() || incoming.is_string() || incoming.is_object())
                                : std::string_view(KindName(current)) == KindName(incoming);
  if (!fits) {
    throw JsonTextError("field \"" + path + "\" takes a " + KindName(current) + ", not a " + KindName(incoming));
  }
  if (!current.is_object()) return;
  for (const auto& [key, value] : incoming.items()) {
    if (current.contains(key)) CheckKind(path + "." + key, current[key], value);
  }
}

}  // namespace

std::string JsonText::ToJson(const JsonRecord& record, bool pretty) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const std::string& field : record.Readable()) out[field] = record.Read(field);
  return out.dump(pretty ? 4 : -1);
}

void JsonText::FromJsonOverwrite(std::string_view text, JsonRecord& record) {
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw JsonTextError("the text is not JSON");
  if (!parsed.is_object()) throw JsonTextError("the JSON text of a record is an object");
  std::vector<std::string> readable = record.Readable();
  std::vector<std::pair<std::string, const nlohmann::ordered_json*>> writes;
  for (auto& item : parsed.items()) {
    const std::string& key = item.key();
    if (!record.Writable(key)) continue;
    bool known = std::find(readable.begin(), readable.end(), key) != readable.end();
    if (known) CheckKind(key, record.Read(key), item.value());
    writes.emplace_back(key, &item.value());
  }
  for (const auto& [key, value] : writes) record.Write(key, *value);
}

}  // namespace engine
