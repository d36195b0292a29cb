// The registry against the table of host types: every type marked bound has
// exactly its entry count, pending types have no table yet, and the dump
// lists every entry.
#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "script/binding/class_info.h"
#include "script/binding/host_type_table.h"
#include "script/binding/registry.h"
#include "tests/script/binding/binding_test_support.h"

namespace bindingtest {
namespace {

using binding::BindingTable;
using binding::HostTypeRow;
using binding::kHostTypeTable;
using binding::Registry;
using binding::TypeState;

TEST(BindingRegistry, TypeTableTotalsPerSubsystem) {
  std::map<int, std::pair<int, int>> totals;  // subsystem -> (types, entries)
  std::set<std::string_view> names;
  for (const HostTypeRow& row : kHostTypeTable) {
    totals[row.subsystem].first += 1;
    totals[row.subsystem].second += row.entries;
    EXPECT_TRUE(names.insert(row.type).second) << "listed twice: " << row.type;
  }
  const std::map<int, std::pair<int, int>> expected = {
      {1, {9, 265}}, {2, {7, 128}}, {3, {10, 129}}, {4, {52, 518}}, {5, {20, 239}}};
  EXPECT_EQ(totals, expected);
  EXPECT_EQ(binding::kHostEntryCount, 1279);
}

TEST(BindingRegistry, BoundTypesMatchTheirCountsAndPendingTypesHaveNoTable) {
  for (const HostTypeRow& row : kHostTypeTable) {
    const BindingTable* table = Registry::Find(row.type);
    if (row.state == TypeState::Bound) {
      ASSERT_NE(table, nullptr) << row.type << " is marked bound but has no table";
      EXPECT_EQ(table->Count(), row.entries) << row.type;
      EXPECT_FALSE(table->platform) << row.type;
    } else {
      EXPECT_EQ(table, nullptr) << row.type << " has a table: mark it bound in the type table";
    }
  }
}

TEST(BindingRegistry, EveryHostTableIsListedAndEveryTableStartsWithItsConstructor) {
  std::set<std::string_view> bound;
  for (const HostTypeRow& row : kHostTypeTable) {
    if (row.state == TypeState::Bound) bound.insert(row.type);
  }
  for (const BindingTable& table : Registry::Tables()) {
    ASSERT_FALSE(table.entries.empty()) << table.type;
    EXPECT_EQ(table.entries[0].kind, binding::EntryKind::Ctor) << table.type;
    EXPECT_EQ(table.entries[0].name, table.ShortName()) << table.type;
    if (!table.platform) {
      EXPECT_TRUE(bound.count(table.type)) << table.type << " is not in the type table";
    }
  }
}

TEST(BindingRegistry, DumpListsTypeEntryKindAndArity) {
  std::string dump = binding::DumpTables();
  for (const char* line : {"Log\tLog\tctor\t0\n", "Log\tlog\tstatic\t0+\n", "Log\tDrawLine\tstatic\t2|3|4\n",
                           "Log\tIsDebug\tstatic field-read\t0\n", "Log\tIsDebug\tstatic field-write\t1\n",
                           "PlayerPrefsEx\tGetInt\tstatic\t1|2\n", "WebRequestMgr\tStartHttpRequest\tmethod\t3\n",
                           "Transform\tposition\tfield-write\t1\tplatform\n", "Vector3\tx\tfield-read\t-\tplatform\n",
                           "SceneObject\tSetPosition\tinstance\t3\tfrom QuorvObjectExtends\n",
                           "*\tIsNull\tinstance\t0|0\tfrom QuorvObjectExtends\n"}) {
    EXPECT_NE(dump.find(line), std::string::npos) << line;
  }
  size_t entries = 0;
  for (const BindingTable& table : Registry::Tables()) entries += table.entries.size();
  entries += Registry::InstanceForms().size();
  EXPECT_EQ(static_cast<size_t>(std::count(dump.begin(), dump.end(), '\n')), entries);
}

}  // namespace
}  // namespace bindingtest

namespace bindingtest {
namespace {

std::string Demangled(const binding::ClassInfo& cls) {
  int status = 0;
  char* text = abi::__cxa_demangle(cls.Type().name(), nullptr, nullptr, &status);
  std::string out = status == 0 && text ? text : cls.Type().name();
  std::free(text);
  return out;
}

// Every class a bound member hands to the scripts or takes from them (its
// parameters, result, callbacks' parameters, lists of it) has a table of
// its own, except the host's classes that arrive as member-less handles (the
// two of the script host; the red-dot manager's record, badge and hide
// handler, the text tip, the asset-check panel, and the framework root that
// the loading panel hands over, which their own surfaces leave unbound) and
// the host's types whose layer has not landed (pending in the type table).
TEST(BindingRegistry, EveryClassReachingTheScriptsHasATable) {
  std::set<std::string> memberless = {"VariableArray", "Utils::ResourceHelper", "RedDotInfo", "RedDotItem",
                                      "IRedDotManualHide", "Panel_AssetCheck", "kit::IArchitecture", "TextTipItem"};
  for (const HostTypeRow& row : kHostTypeTable) {
    if (row.state != TypeState::Pending) continue;
    std::string name(row.type);
    for (auto dot = name.find('.'); dot != std::string::npos; dot = name.find('.')) name.replace(dot, 1, "::");
    memberless.insert(name);
  }
  std::map<std::string, std::set<std::string>> missing;  // class -> members reaching it
  std::vector<const binding::ClassInfo*> reached;
  auto walk = [&](const std::string& where, const binding::Entry& entry) {
    for (const binding::Form& form : entry.forms) {
      reached.clear();
      if (form.reaches) form.reaches(reached);
      for (const binding::ClassInfo* cls : reached) {
        if (cls->Table() || memberless.count(Demangled(*cls))) continue;
        missing[Demangled(*cls)].insert(where + "." + entry.name);
      }
    }
  };
  for (const BindingTable& table : Registry::Tables()) {
    for (const binding::Entry& entry : table.entries) walk(table.type, entry);
  }
  for (const binding::InstanceForm& form : Registry::InstanceForms()) walk("(instance)", form.entry);
  std::string report;
  for (const auto& [cls, members] : missing) {
    report += cls + " reached by";
    for (const auto& m : members) report += " " + m;
    report += "\n";
  }
  EXPECT_TRUE(missing.empty()) << report;
}

}  // namespace
}  // namespace bindingtest
