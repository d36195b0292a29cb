#pragma once
// An ordered list of HTTP header fields with case-insensitive names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

struct HeaderField {
  std::string name;
  std::string value;
};

class HeaderList {
 public:
  // Replaces the value of a field of the same name (any case) in its place, or
  // appends a new field. The new spelling of the name is kept.
  void Set(std::string_view name, std::string_view value);
  // Appends even when the name is present (answers may repeat a field).
  void Add(std::string_view name, std::string_view value);
  // The first field of that name.
  std::optional<std::string> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  const std::vector<HeaderField>& Fields() const { return fields_; }
  std::size_t Size() const { return fields_.size(); }
  bool Empty() const { return fields_.empty(); }
  void Clear() { fields_.clear(); }

 private:
  const HeaderField* Find(std::string_view name) const;
  std::vector<HeaderField> fields_;
};

bool HeaderNamesEqual(std::string_view a, std::string_view b);

}  // namespace net
