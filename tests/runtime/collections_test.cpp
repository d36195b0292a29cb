/*
 * Checks constant-time list removal and a pool of reusable maps. Removal fills the gap with the
 * last element, so the order of the list is not kept. The pool is static per key and value type
 * and passes maps around as unique pointers: Push takes the caller's pointer and leaves it null,
 * and Pop hands a pooled map back or makes a new one.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/collections/cached_map.h"
#include "runtime/collections/list_extension.h"

namespace {

using Letters = std::vector<std::string>;

TEST(ListExtensionTest, FastRemoveMovesTheLastIntoTheSlot) {
  struct Case {
    const char* item;
    bool removed;
    Letters after;
  };
  // Removing "b" moves "c" into slot 1, giving a, c. A missing item leaves the list untouched.
  const Case cases[] = {
      {"b", true, {"a", "c"}},
      {"a", true, {"c", "b"}},
      {"c", true, {"a", "b"}},
      {"d", false, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Letters list{"a", "b", "c"};
    EXPECT_EQ(FastRemove(list, std::string(c.item)), c.removed);
    EXPECT_EQ(list, c.after);
  }
  Letters dup{"x", "y", "x"};
  EXPECT_TRUE(ListExtension::FastRemove(dup, std::string("x")));  // the first occurrence
  EXPECT_EQ(dup, (Letters{"x", "y"}));
}

TEST(ListExtensionTest, FastRemoveAtChecksTheIndex) {
  struct Case {
    // Signed, so that -1 reaches the range check as a negative number.
    long long index;
    bool removed;
    Letters after;
  };
  const Case cases[] = {
      {-1, false, {"a", "b", "c"}}, {3, false, {"a", "b", "c"}}, {0, true, {"c", "b"}}, {2, true, {"a", "b"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    Letters list{"a", "b", "c"};
    EXPECT_EQ(FastRemoveAt(list, c.index), c.removed);
    EXPECT_EQ(list, c.after);
  }
  Letters empty;
  EXPECT_FALSE(FastRemoveAt(empty, 0));
}

TEST(CachedMapTest, PushAndPopReuseTheSameDictionary) {
  using Cache = CachedMap<std::string, int>;
  // The pool outlives a single test, so it is emptied before the counts and pointers below are
  // compared.
  Cache::Dispose();
  auto map = Cache::Pop();
  (*map)["k"] = 1;
  auto* raw = map.get();

  // Passing true clears the entries on the way into the pool.
  Cache::Push(map, true);
  EXPECT_EQ(map, nullptr);
  auto again = Cache::Pop();
  EXPECT_EQ(again.get(), raw);
  EXPECT_TRUE(again->empty());

  (*again)["k"] = 2;
  auto back = Cache::Pop(again);  // comes straight back, entries kept
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(back.get(), raw);
  EXPECT_EQ(back->at("k"), 2);

  Cache::Push(back);  // not reset
  EXPECT_EQ(Cache::Pop()->at("k"), 2);

  std::unique_ptr<Cache::Map> none;
  Cache::Push(none);
  // The map popped above was destroyed with its temporary pointer, and pushing null adds nothing,
  // so the pool is empty.
  EXPECT_EQ(Cache::PooledCount(), 0u);
  EXPECT_NE(Cache::Pop(), nullptr);  // an empty pool makes a new one

  auto a = Cache::Pop();
  Cache::Push(a);
  EXPECT_EQ((CachedMap<int, int>::PooledCount()), 0u);  // pools are per type pair
  Cache::Dispose();
  EXPECT_EQ(Cache::PooledCount(), 0u);
}

}  // namespace
