#include "script/binding/registry.h"

#include <stdexcept>

#include "platform/engine/component_registry.h"
#include "script/binding/class_info.h"
#include "script/binding/types/tables.h"

namespace binding {

namespace {

std::deque<BindingTable>& Store() {
  static auto* store = new std::deque<BindingTable>();
  return *store;
}

const BindingTable& Declare(BindingTable table) {
  for (const BindingTable& existing : Store()) {
    if (existing.type == table.type) throw std::logic_error("binding of " + table.type + " declared twice");
  }
  BindingTable& stored = Store().emplace_back(std::move(table));
  stored.cls->Declare(stored.type, &stored);
  stored.cls->SetBase(stored.base);
  // A bound component class is found by its script name everywhere
  // (AddComponent, the extension libraries, scene descriptions).
  if (const engine::ComponentClass* component = stored.cls->ComponentClass()) {
    engine::ComponentRegistry::Declare(stored.type, *component);
  }
  return stored;
}

void DeclareOwnTables() {
  static bool done = false;
  if (done) return;
  done = true;
  for (auto make : types::kOwnTables) Declare(make());
}

}  // namespace

const std::deque<BindingTable>& Registry::Tables() {
  DeclareOwnTables();
  return Store();
}

const BindingTable* Registry::Find(std::string_view type) {
  for (const BindingTable& table : Tables()) {
    if (table.type == type) return &table;
  }
  return nullptr;
}

const BindingTable& Registry::Add(BindingTable table) {
  DeclareOwnTables();
  return Declare(std::move(table));
}

std::string DumpTables() {
  std::string out;
  for (const BindingTable& table : Registry::Tables()) {
    for (const Entry& entry : table.entries) {
      out += table.type;
      out += '\t';
      out += entry.name;
      out += '\t';
      if (entry.isStatic && (entry.kind == EntryKind::FieldRead || entry.kind == EntryKind::FieldWrite)) out += "static ";
      out += EntryKindName(entry.kind);
      out += '\t';
      out += entry.ArityText();
      out += '\n';
    }
  }
  return out;
}

}  // namespace binding
