#pragma once
// JSON text of plain records: a record's fields written as one JSON object,
// and a record's fields filled from one. The record says which fields it has
// (JsonRecord); fields the text does not name keep their values, names the
// record lacks are ignored. A fill changes nothing unless the whole text fits.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Text that is not JSON, or a value whose kind does not fit its field.
class JsonTextError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class JsonRecord {
 public:
  virtual ~JsonRecord() = default;
  // The fields written to text, in order.
  virtual std::vector<std::string> Readable() const = 0;
  virtual nlohmann::ordered_json Read(const std::string& field) const = 0;
  virtual bool Writable(const std::string& field) const = 0;
  // Called only with a value of the field's kind (checked before any write).
  virtual void Write(const std::string& field, const nlohmann::ordered_json& value) = 0;
};

class JsonText {
 public:
  static std::string ToJson(const JsonRecord& record, bool pretty = false);
  // Throws JsonTextError (nothing written) for text that is not a JSON object
  // or a value of another kind than the field's current one.
  static void FromJsonOverwrite(std::string_view text, JsonRecord& record);
};

}  // namespace engine
