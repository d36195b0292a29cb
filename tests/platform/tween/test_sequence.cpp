// Sequences: placing items, start values read when a slot begins, appends
// after the end, backwards and restart, kill by target, destroyed targets.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/testing.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"

namespace tween {
namespace {

using engine::SceneObject;
using engine::Vector3;
using SequenceTest = engine::testing::EngineTest;

// Linear easing makes the values at mid-slot easy to work out; the same handle comes back so the
// call can be nested in Append.
TweenHandle Linear(TweenHandle t) {
  t->SetEase(Ease::Linear);
  return t;
}

TEST_F(SequenceTest, AppendJoinAndCallbacksRunInOrder) {
  SceneObject* o = SceneObject::Create("item");
  o->Transform()->SetLocalScale({1, 1, 1});
  std::vector<std::string> log;
  auto s = Tweens::NewSequence();
  s->Append(Linear(Tweens::Scale(o->Transform(), {2, 2, 2}, 0.5f)));
  // Join places the move at the start of the scale just appended, so both begin at 0 and the total
  // is 0.5 + 0.5 = 1 second.
  s->Join(Linear(Tweens::LocalMove(o->Transform(), {4, 0, 0}, 0.25f)));
  // Starts from the scale the first slot left (2), read when its slot begins.
  s->Append(Linear(Tweens::Scale(o->Transform(), {1, 1, 1}, 0.5f)));
  s->AppendCallback([&] { log.push_back("end"); });
  s->OnComplete([&] { log.push_back("complete"); });
  EXPECT_FLOAT_EQ(s->Duration(), 1);
  EXPECT_EQ(TweenManager::ActiveCount(), 1u);  // only the sequence is listed
  // Half of the 0.5 s scale gives 1.5, while the 0.25 s move is already at its end.
  Frame(0.25);
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(o->Transform()->LocalPosition().x, 4);
  Frame(0.5);  // across the boundary in one tick
  // The clock goes from 0.25 to 0.75. The first slot must be finished at 2 before the second reads
  // its start, then half of the way from 2 to 1 is 1.5. Reading the start too early, at 1.5, would
  // give 1.25.
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 1.5f);
  EXPECT_TRUE(log.empty());
  Frame(0.25);
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 1);
  // The callback placed at the end runs before the completion handler.
  EXPECT_EQ(log, (std::vector<std::string>{"end", "complete"}));
  EXPECT_FALSE(s->IsActive());
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(SequenceTest, AppendsAfterTheEndQueueOnOneSequence) {
  std::vector<int> shown;
  auto roll = [&](int from, int to) {
    // The cast truncates, so the halfway value 12.5 is logged as 12.
    return Linear(Tweens::Float(static_cast<float>(from), static_cast<float>(to), 0.5f,
                                [&](float v) { shown.push_back(static_cast<int>(v)); }));
  };
  auto s = Tweens::NewSequence();
  Frame(1 / 64.0f);  // the empty sequence finishes at once
  EXPECT_TRUE(s->IsComplete());
  s->Append(roll(10, 15));
  EXPECT_TRUE(s->IsActive());  // taken back into play
  Frame(0.25);
  s->Append(roll(15, 10));  // queued behind the running roll
  // The first frame logs 15 twice, the next two log 12 and 10, and the fourth finds the sequence
  // finished and logs nothing.
  Frames(4, 0.25);
  // At 0.5 s the first roll ends and the second slot begins at its start.
  EXPECT_EQ(shown, (std::vector<int>{12, 15, 15, 12, 10}));
  EXPECT_FALSE(s->IsActive());
  // A killed sequence takes nothing more.
  s->Kill();
  auto lone = roll(0, 1);
  s->Append(lone);
  // Appending to a killed sequence does not throw; the tween is simply not taken in.
  EXPECT_FALSE(lone->InSequence());
}

TEST_F(SequenceTest, RefusesWhatItCanNotHold) {
  auto s = Tweens::NewSequence();
  auto t = Tweens::Float(0, 1, 1, [](float) {});
  s->Append(t);
  EXPECT_THROW(s->Append(t), std::invalid_argument);
  // A tween belongs to one sequence at a time, so another sequence refuses it as well.
  EXPECT_THROW(Tweens::NewSequence()->Join(t), std::invalid_argument);
  EXPECT_THROW(s->Append(s), std::invalid_argument);
  EXPECT_THROW(s->Append(nullptr), std::invalid_argument);
  auto ended = Tweens::Float(0, 1, 1, [](float) {});
  ended->Kill();
  EXPECT_THROW(s->Append(ended), std::invalid_argument);
}

TEST_F(SequenceTest, BackwardsAndRestartRewindEverySlot) {
  SceneObject* o = SceneObject::Create("item");
  o->Transform()->SetLocalPosition({0, 0, 0});
  int calls = 0;
  auto s = Tweens::NewSequence();
  // Without this the sequence would be dropped at its end and could be neither reversed nor
  // restarted.
  s->SetAutoKill(false);
  s->Append(Linear(Tweens::LocalMove(o->Transform(), {1, 0, 0}, 0.5f)));
  s->AppendCallback([&] { ++calls; });
  s->Append(Linear(Tweens::LocalMove(o->Transform(), {1, 2, 0}, 0.5f)));
  Frames(4, 0.25);
  EXPECT_TRUE(engine::Approximately(o->Transform()->LocalPosition(), {1, 2, 0}));
  EXPECT_TRUE(s->IsActive());
  s->PlayBackwards();
  // Going back 0.75 from 1 leaves the clock at 0.25, halfway through the first move. The second
  // slot is fully undone, so y is 0 again.
  Frame(0.75);
  EXPECT_TRUE(engine::Approximately(o->Transform()->LocalPosition(), {0.5f, 0, 0}));
  // Only 0.25 is left to rewind; the excess stops at the start.
  Frame(0.5);
  EXPECT_TRUE(engine::Approximately(o->Transform()->LocalPosition(), {0, 0, 0}));
  EXPECT_EQ(calls, 1);  // callbacks run forwards only
  s->Restart();
  // The replay passes the callback at 0.5 s forwards once more, which makes the second call.
  Frames(4, 0.25);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(engine::Approximately(o->Transform()->LocalPosition(), {1, 2, 0}));
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
  SceneObject* o = SceneObject::Create("flyer");
  SceneObject* other = SceneObject::Create("other");
  int completions = 0;
  auto s = Tweens::NewSequence();
  s->Append(Tweens::Float(0, 1, 1, [](float) {}));
  s->Join(Tweens::Scale(o->Transform(), {2, 2, 2}, 1));
  s->OnComplete([&] { ++completions; });
  auto lone = Tweens::LocalMove(o->Transform(), {1, 1, 1}, 1);
  auto unrelated = Tweens::LocalMove(other->Transform(), {1, 1, 1}, 1);
  Frame(0.25);
  // The two are the sequence, reached through its joined scale, and the lone move. The float slot
  // has no target of its own but ends with its sequence.
  EXPECT_EQ(TweenManager::KillTarget(o->Transform()), 2);
  EXPECT_FALSE(s->IsActive());
  EXPECT_FALSE(lone->IsActive());
  EXPECT_TRUE(unrelated->IsActive());
  Frames(8, 0.25);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenManager::KillTarget(o->Transform()), 0);  // nothing left: a second kill is harmless
}

TEST_F(SequenceTest, ADestroyedTargetDropsItsSlotOnly) {
  SceneObject* gone = SceneObject::Create("gone");
  float value = 0;
  bool finished = false;
  auto s = Tweens::NewSequence();
  s->Append(Tweens::Scale(gone->Transform(), {2, 2, 2}, 0.5f));
  s->Join(Linear(Tweens::Float(0, 1, 0.5f, [&](float v) { value = v; })));
  s->OnComplete([&] { finished = true; });
  Frame(0.25);
  engine::DestroyImmediate(gone);
  // The remaining slot still runs from 0.25 to its end at 0.5, and the sequence completes although
  // one target is gone.
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_TRUE(finished);
}

TEST_F(SequenceTest, KillCompletingRunsTheRest) {
  std::vector<std::string> log;
  auto s = Tweens::NewSequence();
  s->Append(Tweens::Float(0, 1, 1, [](float) {})).AppendCallback([&] { log.push_back("cb"); });
  s->OnComplete([&] { log.push_back("complete"); });
  Frame(0.25);
  // At 0.25 of 1 second the callback is still ahead; completing runs it first, then the completion
  // handler.
  s->Kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "complete"}));
}

}  // namespace
}  // namespace tween
