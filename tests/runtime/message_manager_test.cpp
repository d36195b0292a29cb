/*
 * Exercises a message table in which callbacks are registered under a string key and Send passes a
 * value to them. The fixture gives a test its own table and a list of strings, filled by recorder
 * callbacks with a name and the request's id, so order and repeats show in one comparison. The
 * last test works on the shared instance instead and leaves its table emptied.
 */
#include "runtime/message_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Request {
  int id = 0;
};

class MessageManagerTest : public ::testing::Test {
 protected:
  MessageManager bus;  // a separate table, as the scripts may make one
  std::vector<std::string> calls;

  // Two recorders of the same name are still different callbacks to Remove, so keep the returned
  // Action if it is to be removed later. The lambda writes into the fixture and must not outlive
  // it.
  Action<Request> Recorder(const std::string& name) {
    return [this, name](const Request& r) { calls.push_back(name + std::to_string(r.id)); };
  }
};

TEST_F(MessageManagerTest, SendsInRegistrationOrderAndDuplicatesTwice) {
  auto a = Recorder("a"), b = Recorder("b");
  bus.Register("k", a);
  bus.Register("k", b);
  bus.Register("k", a);
  bus.Send("k", Request{1});
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));

  calls.clear();
  bus.Remove("k", a);  // the last occurrence goes
  bus.Send("k", Request{2});
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
}

TEST_F(MessageManagerTest, FirstRegistrationFixesTheType) {
  bus.Register("k", Recorder("req"));
  bool int_called = false;
  // The key belongs to Request by now, so the int registration, send and removal are ignored
  // without an exception.
  bus.Register<int>("k", [&](const int&) { int_called = true; });
  bus.Send<int>("k", 5);
  bus.Remove<int>("k", Action<int>([](const int&) {}));
  EXPECT_FALSE(int_called);
  bus.Send("k", Request{3});
  EXPECT_EQ(calls, (std::vector<std::string>{"req3"}));
}

TEST_F(MessageManagerTest, EmptiedEntryStaysAndClearRemovesAll) {
  auto a = Recorder("a");
  bus.Register("k", a);
  bus.Remove("k", Recorder("a"));  // a different callback: not there
  bus.Send("k", Request{1});
  EXPECT_EQ(calls.size(), 1u);
  bus.Remove("k", a);
  EXPECT_TRUE(bus.Has("k"));
  EXPECT_NO_THROW(bus.Send("k", Request{2}));
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(bus.Has("other"));
  bus.Send("other", Request{});  // no entry: nothing

  bus.Clear();
  EXPECT_FALSE(bus.Has("k"));
  int got = 0;
  bus.Register<int>("k", [&](const int& v) { got = v; });  // a fresh entry of another type
  bus.Send<int>("k", 9);
  EXPECT_EQ(got, 9);
}

TEST_F(MessageManagerTest, ChangesDuringASendApplyToTheNextSend) {
  auto late = Recorder("late");
  Action<Request> self;
  // Captured by reference because Remove needs the finished Action. During the first send the list
  // goes from self, b to b, late, yet that send still calls self and b.
  self = [&](const Request& r) {
    calls.push_back("self" + std::to_string(r.id));
    bus.Register("k", late);
    bus.Remove("k", self);
  };
  bus.Register("k", self);
  bus.Register("k", Recorder("b"));
  bus.Send("k", Request{1});
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "b1"}));
  calls.clear();
  bus.Send("k", Request{2});
  EXPECT_EQ(calls, (std::vector<std::string>{"b2", "late2"}));

  calls.clear();
  bus.Register<int>("clear", [&](const int&) { bus.Clear(); });
  bus.Register<int>("clear", [&](const int&) { calls.push_back("after-clear"); });
  bus.Send<int>("clear", 0);
  // The second callback runs although the first has emptied the table, and the entry is gone
  // afterwards.
  EXPECT_EQ(calls, (std::vector<std::string>{"after-clear"}));
  EXPECT_FALSE(bus.Has("clear"));
}

TEST_F(MessageManagerTest, ThrowingCallbackEndsTheSend) {
  bus.Register<int>("k", [](const int&) { throw std::runtime_error("boom"); });
  bus.Register<int>("k", [&](const int&) { calls.push_back("second"); });
  // The exception passes through Send to its caller, and the callbacks after the failing one are
  // not reached.
  EXPECT_THROW(bus.Send<int>("k", 1), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST(MessageManagerSingleton, IsOneInstanceAndInitEmptiesIt) {
  auto& one = MessageManager::Singleton();
  EXPECT_EQ(&one, &MessageManager::Singleton());
  one.Register<int>("singleton-key", [](const int&) {});
  EXPECT_TRUE(one.Has("singleton-key"));
  one.Init();
  EXPECT_FALSE(one.Has("singleton-key"));
  ISingleton& as_interface = one;
  as_interface.Reset();  // the base's empty Reset
}

}  // namespace
