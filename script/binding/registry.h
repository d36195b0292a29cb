#pragma once
// Every declared binding table: the host's own types, the engine stand-in's
// types scripts need (marked platform, not counted among the host's), and
// tables other layers add before the bindings are installed.
#include <deque>
#include <string>
#include <string_view>

#include "script/binding/binding_table.h"

namespace binding {

class Registry {
 public:
  // The tables, built on first use; stable addresses.
  static const std::deque<BindingTable>& Tables();
  static const BindingTable* Find(std::string_view type);
  // Declares another layer's table (main thread, before InstallAll). A type
  // already declared is refused with std::logic_error.
  static const BindingTable& Add(BindingTable table);
};

// One line per entry: type, entry name, kind (prefixed "static " for static
// fields), arity; tab-separated, tables in declaration order.
std::string DumpTables();

}  // namespace binding
