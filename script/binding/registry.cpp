/*
 * Keeps one process-wide list of binding tables and derives from it the instance forms, which let
 * a library's static member be called on a handle. The first use declares the host's own tables,
 * then the platform families, and each declaration ties a ClassInfo to its stored table.
 * InstanceForms runs the tables' receiver rules over their static entries and caches the result
 * until Add sets it aside. List and cache have no lock, so calls must not overlap on different
 * threads.
 */
#include "script/binding/registry.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/engine/component_registry.h"
#include "script/binding/class_info.h"
#include "script/binding/platform/platform_tables.h"
#include "script/binding/types/tables.h"

namespace binding {

namespace {

// A deque that grows only at its end keeps its elements in place, which matters because each
// ClassInfo is given the address of its stored table. It is never freed, so those addresses hold
// until the process ends.
std::deque<BindingTable>& Store() {
  static auto* store = new std::deque<BindingTable>();
  return *store;
}

struct InstanceStore {
  std::unique_ptr<std::deque<InstanceForm>> forms;
  // Earlier sets stay alive: installed entries may still point into them.
  std::vector<std::unique_ptr<std::deque<InstanceForm>>> retired;
};
InstanceStore& Instances() {
  static auto* store = new InstanceStore();
  return *store;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A rule for a class takes only forms whose first parameter is exactly that class; a form on its
// base does not count. A null receiver takes forms marked firstTakesAny or declared on
// engine::Object itself.
bool TakesReceiver(const Form& form, const ClassInfo* receiver) {
  const ClassInfo* first = form.firstClass ? form.firstClass() : nullptr;
  if (receiver) return first == receiver;
  return form.firstTakesAny || first == &ClassInfo::Of<engine::Object>();
}

// Constructors and statics are passed over because they are not called on a handle and so cannot
// compete with an instance form.
bool HasOwnMember(const BindingTable& table, const std::string& name) {
  for (const Entry& entry : table.entries) {
    if (entry.kind != EntryKind::Ctor && entry.kind != EntryKind::Static && entry.name == name) return true;
  }
  return false;
}

// The member of the handle's class chain that wins over an instance form.
std::string OwnMember(const ClassInfo* receiver, const std::string& name) {
  for (const ClassInfo* c = receiver; c; c = c->Base()) {
    if (c->Table() && HasOwnMember(*c->Table(), name)) return c->Table()->type + "." + name;
  }
  return {};
}

// Members of classes below the receiver that win on their own handles.
std::vector<std::string> DerivedMembers(const ClassInfo* receiver, const std::string& name) {
  std::vector<std::string> out;
  if (!receiver) return out;
  for (const BindingTable& table : Store()) {
    if (table.cls != receiver && table.cls->IsA(*receiver) && HasOwnMember(table, name)) {
      out.push_back(table.type + "." + name);
    }
  }
  return out;
}

void AddInstanceForms(std::deque<InstanceForm>& out, const BindingTable& library, const ReceiverRule& rule) {
  for (const Entry& entry : library.entries) {
    if (entry.kind != EntryKind::Static) continue;
    // An empty only list admits all names; except is applied afterwards, so a name in both lists
    // is dropped.
    if (!rule.only.empty() && !Listed(rule.only, entry.name)) continue;
    if (Listed(rule.except, entry.name)) continue;
    std::vector<Form> forms;
    for (const Form& form : entry.forms) {
      if (TakesReceiver(form, rule.receiver)) forms.push_back(form);
    }
    if (forms.empty()) continue;
    auto same = std::find_if(out.begin(), out.end(), [&](const InstanceForm& f) {
      return f.receiver == rule.receiver && f.entry.name == entry.name;
    });
    if (same != out.end()) {  // another library's member of the same name: one more set of forms
      // If the first library gave two forms and this one gives one, the entry ends with three, and
      // library still names the first. hiddenBy and shadowedBy need no update, as they depend on
      // receiver and name alone.
      same->entry.forms.insert(same->entry.forms.end(), forms.begin(), forms.end());
      continue;
    }
    InstanceForm& made = out.emplace_back();
    made.receiver = rule.receiver;
    made.library = &library;
    made.entry.name = entry.name;
    made.entry.kind = EntryKind::Method;
    made.entry.receiverFirst = true;
    made.entry.forms = std::move(forms);
    // Both lookups read the tables declared so far, so the whole list must be in Store before
    // forms are made.
    made.hiddenBy = OwnMember(rule.receiver, entry.name);
    made.shadowedBy = DerivedMembers(rule.receiver, entry.name);
  }
}

const BindingTable& Declare(BindingTable table) {
  // The check comes before the table is stored or linked, so a refused duplicate leaves the list
  // and its ClassInfo unchanged.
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
  // Set before the loops, so a call made from inside them returns at once instead of declaring the
  // tables again.
  done = true;
  for (auto make : types::kOwnTables) Declare(make());
  for (auto family : platform::kPlatformFamilies) {
    for (BindingTable& table : family()) Declare(std::move(table));
  }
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
  const BindingTable& added = Declare(std::move(table));
  InstanceStore& instances = Instances();
  // Moving the pointer leaves forms null, which makes the next InstanceForms call rebuild; the old
  // deque itself stays where it was.
  if (instances.forms) instances.retired.push_back(std::move(instances.forms));
  return added;
}

const std::deque<InstanceForm>& Registry::InstanceForms() {
  InstanceStore& instances = Instances();
  if (!instances.forms) {
    // Filled locally and stored at the end, so an exception part-way leaves no half-built cache.
    auto forms = std::make_unique<std::deque<InstanceForm>>();
    for (const BindingTable& table : Tables()) {
      for (const ReceiverRule& rule : table.instanceRules) AddInstanceForms(*forms, table, rule);
    }
    instances.forms = std::move(forms);
  }
  return *instances.forms;
}

std::string DumpTables() {
  std::string out;
  for (const BindingTable& table : Registry::Tables()) {
    for (const Entry& entry : table.entries) {
      out += table.type;
      out += '\t';
      out += entry.name;
      out += '\t';
      // A static method has a kind of its own; a static field shares its kind with instance fields
      // and needs the prefix.
      if (entry.isStatic && (entry.kind == EntryKind::FieldRead || entry.kind == EntryKind::FieldWrite)) out += "static ";
      out += EntryKindName(entry.kind);
      out += '\t';
      out += entry.ArityText();
      if (table.platform) out += "\tplatform";
      out += '\n';
    }
  }
  for (const InstanceForm& form : Registry::InstanceForms()) {
    out += form.receiver ? form.receiver->Name() : std::string("*");
    out += '\t' + form.entry.name + "\tinstance\t" + form.entry.ArityText() + "\tfrom " + form.library->type;
    if (!form.hiddenBy.empty()) out += "; hidden by " + form.hiddenBy;
    for (const std::string& member : form.shadowedBy) out += "; hidden on " + member;
    out += '\n';
  }
  return out;
}

}  // namespace binding
