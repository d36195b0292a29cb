/*
 * Keeps header fields in a vector, in the order they were added, and finds them by a linear search
 * that ignores ASCII case. Lookups and replacement share one comparison.
 */
#include "platform/net/header_list.h"

#include <algorithm>

namespace net {

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool HeaderNamesEqual(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Lower(x) == Lower(y);
         });
}

void HeaderList::Set(std::string_view name, std::string_view value) {
  // Only the first match is replaced; repeats appended by Add stay.
  for (HeaderField& field : fields_) {
    if (HeaderNamesEqual(field.name, name)) {
      field.name = name;
      field.value = value;
      return;
    }
  }
  Add(name, value);
}

void HeaderList::Add(std::string_view name, std::string_view value) {
  fields_.push_back(HeaderField{std::string(name), std::string(value)});
}

std::optional<std::string> HeaderList::Get(std::string_view name) const {
  const HeaderField* field = Find(name);
  if (!field) return std::nullopt;
  return field->value;
}

const HeaderField* HeaderList::Find(std::string_view name) const {
  for (const HeaderField& field : fields_) {
    if (HeaderNamesEqual(field.name, name)) return &field;
  }
  return nullptr;
}

}  // namespace net
