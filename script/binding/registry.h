#pragma once
// Every declared binding table: the host's own types, the engine stand-in's
// types scripts need (marked platform, not counted among the host's), and
// tables other layers add before the bindings are installed.
#include <deque>
#include <string>
#include <string_view>

#include "script/binding/binding_table.h"

namespace binding {

// One instance form of a library's static member on a handle class: the
// same member's forms whose first parameter is the handle, called with the
// handle as that argument (handle.SetPosition(1, 2, 3) is
// QuorvObjectExtends.SetPosition(handle, 1, 2, 3)). Not an entry of the
// library's own count. Where the handle's own member (of its class or a bound
// base) has the name, that member wins and the form is not installed.
struct InstanceForm {
  const ClassInfo* receiver = nullptr;  // null: every handle
  const BindingTable* library = nullptr;
  Entry entry;           // kind Method, receiverFirst
  std::string hiddenBy;  // "SceneObject.SetActive" when the handle's own member wins
  // Bound classes below the receiver whose own member of the name wins on
  // their handles ("Transform.SetParent" for a form on components).
  std::vector<std::string> shadowedBy;
};

class Registry {
 public:
  // The tables, built on first use; stable addresses.
  static const std::deque<BindingTable>& Tables();
  static const BindingTable* Find(std::string_view type);
  // Declares another layer's table (main thread, before InstallAll). A type
  // already declared is refused with std::logic_error.
  static const BindingTable& Add(BindingTable table);
  // The libraries' instance forms, by their ReceiverRules, in declaration
  // order (made once every table is declared; a later Add makes them anew).
  static const std::deque<InstanceForm>& InstanceForms();
};

// One line per entry: type, entry name, kind (prefixed "static " for static
// fields), arity, and "platform" for the engine stand-in's types;
// tab-separated, tables in declaration order. Then one line per instance
// form: handle type ("*" for every handle), name, "instance", arity,
// "from " + library, with "; hidden by " + the handle's own member where
// that member wins, and "; hidden on " + a derived class's member where
// that one wins on the derived class's handles.
std::string DumpTables();

}  // namespace binding
