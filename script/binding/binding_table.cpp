/*
 * Holds the lookup and text helpers of the binding tables: they read the entries that are already
 * there and change nothing.
 */
#include "script/binding/binding_table.h"

namespace binding {

const char* EntryKindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::Ctor:
      return "ctor";
    case EntryKind::Method:
      return "method";
    case EntryKind::Static:
      return "static";
    case EntryKind::FieldRead:
      return "field-read";
    case EntryKind::FieldWrite:
      return "field-write";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// Forms are joined in their stored order. With receiverFirst, arities 2 and 3 give "1|2", and a
// rest form of arity 3 gives 3 - 1 - 1, so "1+".
std::string Entry::ArityText() const {
  if (dataProperty) return "-";
  std::string text;
  const int shown = receiverFirst ? 1 : 0;
  for (const Form& form : forms) {
    if (!text.empty()) text += '|';
    text += form.rest ? std::to_string(form.arity - 1 - shown) + "+" : std::to_string(form.arity - shown);
  }
  return text;
}

// The result points into entries, so adding entries may invalidate it.
const Entry* BindingTable::Find(const std::string& name, EntryKind kind) const {
  for (const Entry& entry : entries) {
    if (entry.name == name && entry.kind == kind) return &entry;
  }
  return nullptr;
}

std::string BindingTable::ShortName() const {
  auto dot = type.rfind('.');
  return dot == std::string::npos ? type : type.substr(dot + 1);
}

}  // namespace binding
