// Scene loads spread over frames: progress, held activation, completion
// callbacks, unknown names.
#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "platform/engine/scene_load_async.h"
#include "platform/engine/testing.h"

namespace {

using engine::AsyncSceneLoads;
using engine::Scenes;

class SceneLoadAsyncTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The scene's one object, N, is the sign that it has been built.
    Scenes::Register("next", R"({"objects":[{"name":"N"}]})");
  }
};

TEST_F(SceneLoadAsyncTest, ProgressRisesToReadyThenTheSceneIsBuilt) {
  // Loading covers progress up to 0.9, so two frames give 0.45 each; the third frame builds the
  // scene.
  AsyncSceneLoads::SetLoadFrames(2);
  auto op = AsyncSceneLoads::LoadAsync("next");
  std::vector<float> seen;
  op->Completed([&](engine::SceneLoadOperation& o) { seen.push_back(o.Progress()); });
  EXPECT_EQ(op->Progress(), 0);
  Frame();
  EXPECT_EQ(op->Progress(), 0.45f);
  EXPECT_EQ(Scenes::FindFirstActive("N"), nullptr);
  Frame();
  EXPECT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  Frame();
  EXPECT_TRUE(op->IsDone());
  // A single 1.0 shows that the callback ran once, at completion, and not at each step.
  EXPECT_EQ(seen, std::vector<float>{1.0f});
  EXPECT_NE(Scenes::FindFirstActive("N"), nullptr);
  EXPECT_EQ(op->GetScene().Name(), "next");
  int late = 0;
  // Registered after completion, so it is called at once, without another frame.
  op->Completed([&](engine::SceneLoadOperation&) { ++late; });
  EXPECT_EQ(late, 1);
}

TEST_F(SceneLoadAsyncTest, HeldActivationWaitsAtReady) {
  auto op = AsyncSceneLoads::LoadAsync("next");
  // Set before the first frame, so the load cannot slip past 0.9 and activate.
  op->allowSceneActivation = false;
  Frames(10);
  EXPECT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneLoadAsyncTest, AnUnknownSceneEndsWithAnInvalidScene) {
  auto op = AsyncSceneLoads::LoadAsync("nowhere");
  Frame();
  // A failed load still completes, so code waiting on it is not left hanging and must check the
  // scene's validity.
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->GetScene().IsValid());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "nowhere"));
}

}  // namespace
