/*
 * Checks that an event handler can be tied to a scene object and disappears when that object is
 * destroyed, at once, at the end of the frame or along with its parent. Listen registers a handler
 * that records its tag and ties it to an owner; the tests then destroy the owner and look at the
 * handle or send a Tick. The remaining cases have an owner, a registration or a bus that is
 * already gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "platform/kit/event_bus.h"

namespace {

struct Tick {
  int n = 0;
};

class UnRegisterWhenDestroyedTest : public engine::testing::EngineTest {
 protected:
  // The returned handle still refers to the registration after the tie, so tests can query it or
  // unregister early.
  kit::UnRegisterHandle Listen(engine::SceneObject* owner, int tag) {
    return bus.Register<Tick>([this, tag](const Tick&) { heard.push_back(tag); }).UnRegisterWhenDestroyed(owner);
  }

  kit::EventBus bus;
  std::vector<int> heard;
};

TEST_F(UnRegisterWhenDestroyedTest, ImmediateDestroyRemovesTheHandler) {
  auto* a = engine::SceneObject::Create("a");
  auto* b = engine::SceneObject::Create("b");
  Listen(a, 1);
  Listen(b, 2);
  engine::DestroyImmediate(a);
  bus.Send(Tick{});
  EXPECT_EQ(heard, (std::vector<int>{2}));
}

TEST_F(UnRegisterWhenDestroyedTest, EndOfFrameDestroyRemovesItAtFrameEnd) {
  auto* a = engine::SceneObject::Create("a");
  auto handle = Listen(a, 1);
  engine::Destroy(a);
  // Destroy waits for the end of the frame, so the handler stays registered until Frame() runs.
  EXPECT_TRUE(handle.IsRegistered());
  Frame();
  EXPECT_FALSE(handle.IsRegistered());
}

TEST_F(UnRegisterWhenDestroyedTest, DestroyingAParentRemovesHandlersTiedToChildren) {
  auto* parent = engine::SceneObject::Create("parent");
  auto* child = engine::SceneObject::Create("child", parent);
  auto handle = Listen(child, 1);
  engine::DestroyImmediate(parent);
  EXPECT_FALSE(handle.IsRegistered());
}

TEST_F(UnRegisterWhenDestroyedTest, HandlerWhoseOwnerDiesDuringASendIsSkipped) {
  auto* owner = engine::SceneObject::Create("owner");
  // Registered first, so the owner dies before the second handler's turn within the same send.
  bus.Register<Tick>([&](const Tick&) { engine::DestroyImmediate(owner); });
  Listen(owner, 2);
  bus.Send(Tick{});
  EXPECT_TRUE(heard.empty());
}

TEST_F(UnRegisterWhenDestroyedTest, MissingOwnerUnregistersAtOnce) {
  auto* gone = engine::SceneObject::Create("gone");
  engine::DestroyImmediate(gone);
  // With no living owner nothing would ever remove the handler, so the tie drops it immediately
  // and a warning is logged.
  EXPECT_FALSE(Listen(nullptr, 1).IsRegistered());
  EXPECT_FALSE(Listen(gone, 2).IsRegistered());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "missing scene object"));
  bus.Send(Tick{});
  EXPECT_TRUE(heard.empty());
}

TEST_F(UnRegisterWhenDestroyedTest, EarlierManualUnregisterOrDeadBusIsHarmless) {
  auto* a = engine::SceneObject::Create("a");
  auto handle = Listen(a, 1);
  handle.UnRegister();
  {
    kit::EventBus shortLived;
    // The bus ends with this block while the tie on `a` remains.
    shortLived.Register<Tick>([](const Tick&) {}).UnRegisterWhenDestroyed(a);
  }
  engine::DestroyImmediate(a);  // both listeners run against nothing
  bus.Send(Tick{});
  EXPECT_TRUE(heard.empty());
}

}  // namespace
