/*
 * Checks the rules of a synchronous event bus keyed by event type: which handlers a send reaches,
 * in what order, and what happens when handlers change the bus while it is sending. Handlers
 * append strings to a list or bump counters, and the tests compare these afterwards. Handles
 * returned by Register remove a handler and may be copied, used twice or kept longer than the bus.
 * The harder cases nest sends, add or remove handlers halfway, or throw.
 */
#include "platform/kit/event_bus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Ping {
  int value = 0;
};
struct Pong {
  int value = 0;
};
struct BaseEvent {
  int value = 0;
};
struct DerivedEvent : BaseEvent {};

class EventBusTest : public ::testing::Test {
 protected:
  // Registers a handler that records "<tag>:<value>" for each Ping.
  kit::UnRegisterHandle Record(const std::string& tag) {
    // Several tests drop the returned handle and still expect the calls, so destroying a handle
    // does not unregister its handler; UnRegister has to be called.
    return bus.Register<Ping>([this, tag](const Ping& p) { calls.push_back(tag + ":" + std::to_string(p.value)); });
  }

  kit::EventBus bus;
  std::vector<std::string> calls;
};

TEST_F(EventBusTest, CallsHandlersInRegistrationOrderSynchronously) {
  Record("a");
  Record("b");
  Record("c");
  bus.Send(Ping{7});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7", "c:7"}));
}

TEST_F(EventBusTest, DispatchesOnExactTypeOnly) {
  int base = 0, derived = 0, pong = 0;
  bus.Register<BaseEvent>([&](const BaseEvent&) { ++base; });
  bus.Register<DerivedEvent>([&](const DerivedEvent&) { ++derived; });
  bus.Register<Pong>([&](const Pong&) { ++pong; });

  // A derived event does not reach handlers of its base type, nor the reverse. After both sends
  // each of the two counters stands at 1.
  bus.Send(DerivedEvent{});
  EXPECT_EQ(base, 0);
  EXPECT_EQ(derived, 1);
  bus.Send(BaseEvent{});
  EXPECT_EQ(base, 1);
  EXPECT_EQ(pong, 0);
}

// Covers two ways of having no handler: a type that was never registered, and one whose last
// handler has been removed.
TEST_F(EventBusTest, SendWithoutHandlersDoesNothing) {
  bus.Send(Pong{1});
  auto h = Record("a");
  h.UnRegister();
  bus.Send(Ping{1});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(bus.HandlerCount<Ping>(), 0u);
}

TEST_F(EventBusTest, UnRegisterRemovesOnlyThatHandlerAndIsIdempotent) {
  Record("a");
  auto b = Record("b");
  // Copies refer to the same registration, so UnRegister on the copy finds it already gone and
  // must not remove "a" or "c" instead.
  auto bCopy = b;
  Record("c");
  EXPECT_TRUE(b.IsRegistered());
  b.UnRegister();
  bCopy.UnRegister();
  kit::UnRegisterHandle().UnRegister();  // an empty handle is harmless
  EXPECT_FALSE(b.IsRegistered());
  bus.Send(Ping{1});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "c:1"}));
}

TEST_F(EventBusTest, HandlerMaySendReentrantly) {
  bus.Register<Ping>([&](const Ping& p) {
    calls.push_back("outer:" + std::to_string(p.value));
    // The nested send finishes completely before this handler goes on. Ping 0 sends 1, which sends
    // 2; that innermost one runs through pong:2 and tail:2 before Ping 1 gets its pong and tail,
    // and Ping 0 comes last.
    if (p.value < 2) bus.Send(Ping{p.value + 1});  // same type, nested
    bus.Send(Pong{p.value});
  });
  bus.Register<Pong>([&](const Pong& p) { calls.push_back("pong:" + std::to_string(p.value)); });
  Record("tail");

  bus.Send(Ping{0});
  EXPECT_EQ(calls, (std::vector<std::string>{"outer:0", "outer:1", "outer:2", "pong:2", "tail:2", "pong:1",
                                             "tail:1", "pong:0", "tail:0"}));
}

TEST_F(EventBusTest, HandlerUnregisteredDuringSendIsNotCalledLaterInThatSend) {
  // Declared before the first handler because that lambda captures it by reference, and filled in
  // afterwards so that "later" is registered second. On the second send the handle is already
  // spent, and using it again does nothing.
  kit::UnRegisterHandle later;
  bus.Register<Ping>([&](const Ping&) {
    calls.push_back("first");
    later.UnRegister();
  });
  later = Record("later");
  bus.Send(Ping{1});
  bus.Send(Ping{2});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST_F(EventBusTest, HandlerMayUnregisterItselfWhileRunning) {
  kit::UnRegisterHandle self;
  std::string captured = "kept alive while running";
  // `captured` is copied into the closure. Removing the handler must not destroy that closure
  // until the call returns, or the push_back below would read a dead string.
  self = bus.Register<Ping>([&, captured](const Ping&) {
    self.UnRegister();
    calls.push_back(captured);  // the lambda's own state must still be intact
  });
  Record("b");
  bus.Send(Ping{1});
  bus.Send(Ping{2});
  EXPECT_EQ(calls, (std::vector<std::string>{"kept alive while running", "b:1", "b:2"}));
  EXPECT_EQ(bus.HandlerCount<Ping>(), 1u);
}

TEST_F(EventBusTest, HandlerRegisteredDuringSendWaitsForTheNextSend) {
  bool added = false;
  bus.Register<Ping>([&](const Ping& p) {
    calls.push_back("adder:" + std::to_string(p.value));
    // The flag limits registration to the first Ping. Ping 1 therefore logs only "adder:1", and
    // Ping 2 reaches the "new" handler once.
    if (!added) {
      added = true;
      // Enough registrations to make the container grow under the running send.
      for (int i = 0; i < 64; ++i) bus.Register<Ping>([](const Ping&) {});
      Record("new");
      bus.Register<Pong>([&](const Pong&) { calls.push_back("pong"); });
    }
  });
  bus.Send(Ping{1});
  EXPECT_EQ(calls, (std::vector<std::string>{"adder:1"}));
  bus.Send(Ping{2});
  bus.Send(Pong{});
  EXPECT_EQ(calls, (std::vector<std::string>{"adder:1", "adder:2", "new:2", "pong"}));
}

TEST_F(EventBusTest, NestedSendSeesHandlerRegisteredByOuterSend) {
  bus.Register<Ping>([&](const Ping& p) {
    if (p.value == 0) {
      // The outer send must skip this new handler, while the nested send, which starts later, must
      // include it. That leaves "new:1" and no "new:0".
      Record("new");
      bus.Send(Ping{1});
    }
  });
  bus.Send(Ping{0});
  EXPECT_EQ(calls, (std::vector<std::string>{"new:1"}));
}

TEST_F(EventBusTest, ExceptionReachesSenderAndBusStaysUsable) {
  kit::UnRegisterHandle removed;
  bus.Register<Ping>([&](const Ping& p) {
    // The removal comes before the throw, so it has to hold even though the send is cut short.
    // Ping 1 never gets as far as "after"; Ping 2 does, and two handlers remain: this one and
    // "after".
    removed.UnRegister();
    if (p.value == 1) throw std::runtime_error("handler failed");
  });
  removed = Record("removed");
  Record("after");
  EXPECT_THROW(bus.Send(Ping{1}), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  bus.Send(Ping{2});
  EXPECT_EQ(calls, (std::vector<std::string>{"after:2"}));
  EXPECT_EQ(bus.HandlerCount<Ping>(), 2u);
}

// The handle has to notice that its bus is gone and do nothing, rather than reach into a destroyed
// object.
TEST(EventBusLifetime, HandleOutlivingItsBusDoesNothing) {
  kit::UnRegisterHandle handle;
  {
    kit::EventBus bus;
    handle = bus.Register<Ping>([](const Ping&) {});
    EXPECT_TRUE(handle.IsRegistered());
  }
  EXPECT_FALSE(handle.IsRegistered());
  handle.UnRegister();
}

TEST(EventBusLifetime, EmptyFunctionIsNotRegistered) {
  kit::EventBus bus;
  // Calling an empty std::function throws bad_function_call, so Register turns it away with an
  // unregistered handle and the send below stays quiet.
  auto handle = bus.Register<Ping>(std::function<void(const Ping&)>());
  EXPECT_FALSE(handle.IsRegistered());
  bus.Send(Ping{});
}

}  // namespace
