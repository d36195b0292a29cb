/*
 * Checks the queue that carries text messages to components, addressed by object name and method
 * name. Post only files a message and may be called from any thread; the next Frame delivers what
 * is waiting. Receivers store the texts they accept, and the tests compare those lists and the log
 * with what was posted.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/messages.h"
#include "platform/engine/scene.h"
#include "platform/engine/testing.h"

namespace engine {
namespace {

struct Receiver : Component {
  std::string accepts;  // the one method this receiver handles
  std::vector<std::string> got;
  // The result tells the delivery whether the message was handled; when every component of the
  // object answers false, a warning is logged. The text arrives as a view, so a copy is stored.
  bool ReceiveMessage(std::string_view method, std::string_view text) override {
    if (method != accepts) return false;
    got.push_back(std::string(text));
    return true;
  }
};

// Throws for every method and so never answers true or false.
struct Thrower : Component {
  bool ReceiveMessage(std::string_view, std::string_view) override {
    throw std::runtime_error("receiver broke");
  }
};

class MessagesTest : public testing::EngineTest {};

TEST_F(MessagesTest, DeliveredAtTheNextFrameInPostOrderToEveryComponent) {
  SceneObject* o = SceneObject::Create("Bridge");
  auto* a = o->Add<Receiver>();
  a->accepts = "OnEvent";
  // Accepts the same method as the first, which shows that delivery goes on after one component
  // has handled the message.
  auto* b = o->Add<Receiver>();
  b->accepts = "OnEvent";
  auto* other = o->Add<Receiver>();
  other->accepts = "OnOther";

  MainThreadMessages::Post("Bridge", "OnEvent", "1");
  MainThreadMessages::Post("Bridge", "OnOther", "x");
  MainThreadMessages::Post("Bridge", "OnEvent", "2");
  EXPECT_TRUE(a->got.empty());  // nothing before the frame
  Frame();
  EXPECT_EQ(a->got, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(b->got, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(other->got, (std::vector<std::string>{"x"}));
  EXPECT_EQ(MainThreadMessages::PendingCount(), 0u);
  // One component refused each message, yet nothing is logged, since another one took it.
  EXPECT_EQ(log().Size(), 0u);
}

TEST_F(MessagesTest, PostsFromManyThreadsAllArriveInEachThreadsOrder) {
  SceneObject* o = SceneObject::Create("Sink");
  auto* r = o->Add<Receiver>();
  r->accepts = "M";
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) {
        // The text carries thread and number, such as "2:17", so the order can be checked per
        // thread afterwards.
        MainThreadMessages::Post("Sink", "M", std::to_string(t) + ":" + std::to_string(i));
      }
    });
  }
  // All threads must have finished before the frame, or some of the 800 messages could miss it.
  for (auto& th : threads) th.join();
  Frame();
  ASSERT_EQ(r->got.size(), static_cast<size_t>(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const auto& text : r->got) {
    int t = std::stoi(text.substr(0, text.find(':')));
    int i = std::stoi(text.substr(text.find(':') + 1));
    // Holds the number expected next from each thread. Messages of different threads may mix
    // freely, but each thread's own must count from 0 to 199 without a gap or a swap.
    EXPECT_EQ(i, next[t]++) << text;
  }
}

TEST_F(MessagesTest, UndeliverableMessagesAreWarnedAndFailuresLogged) {
  // Created first and switched off, so a lookup that ignored the active state would pick this
  // object.
  SceneObject* off = SceneObject::Create("Target");
  auto* offReceiver = off->Add<Receiver>();
  offReceiver->accepts = "Hello";
  off->SetActive(false);
  SceneObject* on = SceneObject::Create("Target");
  // Added before the receiver, so its exception comes first and must not keep "Hello" from the
  // component behind it.
  on->Add<Thrower>();
  auto* onReceiver = on->Add<Receiver>();
  onReceiver->accepts = "Hello";

  MainThreadMessages::Post("Nobody", "Hello", "");
  MainThreadMessages::Post("Target", "Unknown", "");
  MainThreadMessages::Post("Target", "Hello", "hi");
  Frame();
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "no active object named \"Nobody\""));
  EXPECT_TRUE(log().Contains(LogLevel::Exception, "receiver broke"));
  EXPECT_TRUE(offReceiver->got.empty());  // the inactive object of the same name is passed over
  EXPECT_EQ(onReceiver->got, (std::vector<std::string>{"hi"}));
  // The thrower counts as the receiver of "Unknown", so only the missing object warns.
  EXPECT_EQ(log().Texts(LogLevel::Warning).size(), 1u);

  SceneObject* plain = SceneObject::Create("Plain");
  (void)plain;
  MainThreadMessages::Post("Plain", "Hello", "");
  Frame();
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "no component of \"Plain\" handles it"));
}

TEST_F(MessagesTest, MessagesPostedDuringDeliveryWaitForTheNextFrame) {
  struct Echo : Component {
    int seen = 0;
    bool ReceiveMessage(std::string_view method, std::string_view) override {
      ++seen;
      // Every message posts another one. If delivery ran until the queue was empty, the frame
      // would never end; as it is, each frame handles exactly one.
      MainThreadMessages::Post("Echo", std::string(method), "");
      return true;
    }
  };
  auto* e = SceneObject::Create("Echo")->Add<Echo>();
  MainThreadMessages::Post("Echo", "Ping", "");
  Frame();
  EXPECT_EQ(e->seen, 1);
  Frame();
  EXPECT_EQ(e->seen, 2);
}

}  // namespace
}  // namespace engine
