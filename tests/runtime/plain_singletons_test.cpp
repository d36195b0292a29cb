/*
 * Checks three ways to keep one shared object of a type: a manager with init and release hooks, a
 * holder for a plain struct, and a base class whose Singleton returns the same object. The first
 * two create on first access and start anew after Release. The counters are static, so they add up
 * over successive instances.
 */
#include <gtest/gtest.h>

#include "runtime/singletons/base_manager.h"
#include "runtime/singletons/single_instance.h"
#include "runtime/singletons/singleton_base.h"

namespace {

class Counter : public Utils::BaseManager<Counter> {
 public:
  static inline int inits = 0;
  static inline int releases = 0;
  static inline Counter* seen_in_init = nullptr;
  int value = 0;

 protected:
  // The new object must be stored before this hook runs, or the nested instance() call would start
  // another creation.
  void OnInit() override {
    ++inits;
    seen_in_init = instance().get();  // re-entrant: the instance being set up
  }
  void OnRelease() override {
    ++releases;
    value = -1;
  }
};

TEST(BaseManagerTest, CreatesOnceAndRecreatesAfterRelease) {
  auto first = Counter::instance();
  EXPECT_EQ(Counter::GetInstance(), first);
  EXPECT_EQ(Counter::inits, 1);
  EXPECT_EQ(Counter::seen_in_init, first.get());

  Counter::Release();
  EXPECT_EQ(Counter::releases, 1);
  EXPECT_EQ(Counter::s_instance, nullptr);
  Counter::Release();  // none: nothing
  EXPECT_EQ(Counter::releases, 1);
  EXPECT_EQ(first->value, -1);  // a holder keeps the released object alive

  auto second = Counter::instance();
  // The first object is still held here, so the second cannot have reused its address.
  EXPECT_NE(second, first);
  EXPECT_EQ(Counter::inits, 2);
  EXPECT_EQ(second->value, 0);
  Counter::Release();
}

struct Plain {
  int n = 0;
};

TEST(SingleInstanceTest, CreatesOnFirstAccessAndForgetsOnRelease) {
  auto a = Utils::SingleInstance<Plain>::instance();
  a->n = 7;
  EXPECT_EQ(Utils::SingleInstance<Plain>::GetInstance()->n, 7);
  Utils::SingleInstance<Plain>::Release();
  // A new object is made after the release, so n is 0 again and not 7.
  EXPECT_EQ(Utils::SingleInstance<Plain>::instance()->n, 0);
  Utils::SingleInstance<Plain>::Release();
}

class Settings : public SingletonBase<Settings> {
 public:
  static inline int constructed = 0;
  Settings() { ++constructed; }
  int resets = 0;
  void Reset() override { ++resets; }
};

TEST(SingletonBaseTest, OneInstanceForTheProcessAndNoHooksCalled) {
  Settings& s = Settings::Singleton();
  EXPECT_EQ(&s, &Settings::Singleton());
  // Counted before the extra object below, whose constructor raises the number to 2.
  EXPECT_EQ(Settings::constructed, 1);
  EXPECT_EQ(s.resets, 0);
  Settings extra;  // further objects may be made directly
  EXPECT_NE(&extra, &Settings::Singleton());
  ISingleton& as_interface = s;
  as_interface.Reset();
  EXPECT_EQ(s.resets, 1);
}

}  // namespace
