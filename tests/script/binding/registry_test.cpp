// The registry against the table of host types: every type marked bound has
// exactly its entry count, pending types have no table yet, and the dump
// lists every entry.
#include <map>
#include <set>
#include <sstream>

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
    if (!table.platform) EXPECT_TRUE(bound.count(table.type)) << table.type << " is not in the type table";
  }
}

TEST(BindingRegistry, DumpListsTypeEntryKindAndArity) {
  std::string dump = binding::DumpTables();
  for (const char* line : {"Log\tLog\tctor\t0\n", "Log\tlog\tstatic\t0+\n", "Log\tDrawLine\tstatic\t2|3|4\n",
                           "Log\tIsDebug\tstatic field-read\t0\n", "Log\tIsDebug\tstatic field-write\t1\n",
                           "PlayerPrefsEx\tGetInt\tstatic\t1|2\n", "WebRequestMgr\tStartHttpRequest\tmethod\t3\n",
                           "Transform\tposition\tfield-write\t1\n", "Vector3\tx\tfield-read\t-\n"}) {
    EXPECT_NE(dump.find(line), std::string::npos) << line;
  }
  size_t entries = 0;
  for (const BindingTable& table : Registry::Tables()) entries += table.entries.size();
  EXPECT_EQ(static_cast<size_t>(std::count(dump.begin(), dump.end(), '\n')), entries);
}

}  // namespace
}  // namespace bindingtest
