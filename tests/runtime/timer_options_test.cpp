#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <limits>
#include <vector>

#include "runtime/curve/keyframe_curve.h"
#include "runtime/errors.h"
#include "runtime/timers/ease.h"
#include "runtime/timers/timer_option.h"
#include "platform/tween/ease.h"
#include "tests/runtime/timers_fixture.h"

namespace timers_test {
namespace {

using namespace Core::Timers;

struct EaseRow {
  int ease;
  float at0, atHalf, at1;
};

// Reference values of every ease number at x = 0, 0.5 and 1 (default
// overshoot 1.7, no period); 0, 6 and out-of-range numbers are OutQuad.
constexpr EaseRow kEaseTable[] = {
    {0, 0, 0.75f, 1},          {1, 0, 0.5f, 1},          {2, 0, 0.2928932f, 1},
    {3, 0, 0.7071068f, 1},     {4, 0, 0.5f, 1},          {5, 0, 0.25f, 1},
    {6, 0, 0.75f, 1},          {7, 0, 0.5f, 1},          {8, 0, 0.125f, 1},
    {9, 0, 0.875f, 1},         {10, 0, 0.5f, 1},         {11, 0, 0.0625f, 1},
    {12, 0, 0.9375f, 1},       {13, 0, 0.5f, 1},         {14, 0, 0.03125f, 1},
    {15, 0, 0.96875f, 1},      {16, 0, 0.5f, 1},         {17, 0, 0.03125f, 1},
    {18, 0, 0.96875f, 1},      {19, 0, 0.5f, 1},         {20, 0, 0.1339746f, 1},
    {21, 0, 0.8660254f, 1},    {22, 0, 0.5f, 1},         {23, 0, -0.05283088f, 1},
    {24, 0, 0.9784191f, 1},    {25, 0, 0.5f, 1},         {26, 0, -0.0875f, 1},
    {27, 0, 1.0875f, 1},       {28, 0, 0.5f, 1},         {29, 0, 0.234375f, 1},
    {30, 0, 0.765625f, 1},     {31, 0, 0.5f, 1},         {32, 0, 0.5f, 1},
    {33, 0, 0.25f, 1},         {34, 0, 0.75f, 1},        {35, 0, 0.5f, 1},
    {36, 1, 1, 1},             {99, 0, 0.75f, 1},        {-1, 0, 0.75f, 1},
};

TEST(EaseFactorTable, EveryNumberAtStartMiddleAndEnd) {
  for (const EaseRow& row : kEaseTable) {
    SCOPED_TRACE(row.ease);
    // Over a duration of 2 s, so the periods derived from the duration count.
    EXPECT_NEAR(EaseFactor(row.ease, 0, 2, kDefaultOvershoot, 0), row.at0, 1e-5f);
    EXPECT_NEAR(EaseFactor(row.ease, 1, 2, kDefaultOvershoot, 0), row.atHalf, 1e-5f);
    EXPECT_NEAR(EaseFactor(row.ease, 2, 2, kDefaultOvershoot, 0), row.at1, 1e-5f);
  }
}

// The tween library numbers its eases as the value options do: the same
// factor for every number, at the same overshoot, across the whole span.
TEST(EaseFactorTable, TweenEasesShareTheNumbers) {
  for (int ease = -1; ease <= 40; ++ease) {
    SCOPED_TRACE(ease);
    for (float t = 0; t <= 2; t += 0.125f) {
      EXPECT_NEAR(tween::Evaluate(ease, t, 2, kDefaultOvershoot, 0), EaseFactor(ease, t, 2, kDefaultOvershoot, 0),
                  1e-5f)
          << t;
    }
  }
}

TEST(EaseFactorTable, NoDurationCountsAsFinished) {
  EXPECT_EQ(EaseFactor(Linear, 0, 0, kDefaultOvershoot, 0), 1.0f);
  EXPECT_FALSE(std::isnan(EaseFactor(InOutElastic, 0, 0, kDefaultOvershoot, 0)));
}

TEST(EaseFactorTable, OvershootAndPeriodChangeBackAndElastic) {
  // InBack with s = 3 at x = 0.5: 0.25 * (4 * 0.5 - 3).
  EXPECT_NEAR(EaseFactor(InBack, 0.5f, 1, 3, 0), -0.25f, 1e-6f);
  EXPECT_NE(EaseFactor(OutElastic, 0.5f, 1, 1.7f, 0.5f), EaseFactor(OutElastic, 0.5f, 1, 1.7f, 0));
}

using TimerOptionsTest = TimersTest;

template <class T>
T ValueAt(TimerOption<T>& option, float passed, float duration) {
  T seen{};
  option.SetOnUpdate([&](float, T v) { seen = v; });
  option.UpdateInternal(passed, duration);
  return seen;
}

TEST(TimerOptionValues, IntRoundsHalvesToEven) {
  struct Row {
    int from, to, expected;
  };
  for (Row r : {Row{0, 1, 0}, Row{0, 3, 2}, Row{0, 5, 2}, Row{0, -3, -2}, Row{1, 2, 2}}) {
    TimerOptionInt o;
    o.SetFromToValue(r.from, r.to);
    EXPECT_EQ(ValueAt<int32_t>(o, 1, 2), r.expected) << r.from << ".." << r.to;
  }
}

TEST(TimerOptionValues, WideRangesNeitherWrapNorOverflow) {
  TimerOptionUInt u;
  u.SetFromToValue(4000000000u, 0u);
  EXPECT_NEAR(static_cast<double>(ValueAt<uint32_t>(u, 1, 2)), 2e9, 256);
  EXPECT_EQ(ValueAt<uint32_t>(u, 2, 2), 0u);

  TimerOptionULong ul;
  ul.SetFromToValue(std::numeric_limits<uint64_t>::max(), 0);
  EXPECT_EQ(ValueAt<uint64_t>(ul, 2, 2), 0u);
  EXPECT_NEAR(static_cast<double>(ValueAt<uint64_t>(ul, 1, 2)), 9.223372e18, 1e12);

  TimerOptionLong l;
  l.SetFromToValue(0, 1000);
  EXPECT_EQ(ValueAt<int64_t>(l, 1, 2), 500);
  l.SetFromToValue(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ValueAt<int64_t>(l, 2, 2), std::numeric_limits<int64_t>::max());

  TimerOptionInt i;
  i.SetFromToValue(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ValueAt<int32_t>(i, 2, 2), std::numeric_limits<int32_t>::max());
}

TEST(TimerOptionValues, OvershootingEasesSaturateAtTheIntegerRange) {
  TimerOptionInt i;
  i.SetFromToValue(0, std::numeric_limits<int32_t>::max());
  i.SetEase(OutBack);  // 1.0875 at half time
  EXPECT_EQ(ValueAt<int32_t>(i, 1, 2), std::numeric_limits<int32_t>::max());
  TimerOptionUInt u;
  u.SetFromToValue(0, 100);
  u.SetEase(InBack);  // below zero at half time
  EXPECT_EQ(ValueAt<uint32_t>(u, 1, 2), 0u);
  TimerOptionULong ul;
  ul.SetFromToValue(0, std::numeric_limits<uint64_t>::max());
  ul.SetEase(OutBack);
  EXPECT_EQ(ValueAt<uint64_t>(ul, 1, 2), std::numeric_limits<uint64_t>::max());
}

TEST(TimerOptionValues, CompoundKindsEasePerComponent) {
  TimerOptionVector3 v;
  v.SetFromToValue({0, 10, -2}, {2, 20, 2});
  EXPECT_EQ(ValueAt<engine::Vector3>(v, 1, 2), engine::Vector3(1, 15, 0));
  TimerOptionColor c;
  c.SetFromToValue({0, 0, 0, 0}, {1, 0.5f, 0, 1});
  EXPECT_EQ(ValueAt<engine::Color>(c, 1, 2), engine::Color(0.5f, 0.25f, 0, 0.5f));
  TimerOptionDouble d;
  d.SetFromToValue(0, 1e12);
  EXPECT_EQ(ValueAt<double>(d, 1, 2), 5e11);
}

TEST(TimerOptionValues, CustomCurveIsReadOverItsSpanScaledToTheDuration) {
  TimerOptionFloat o;
  o.SetFromToValue(0, 10);
  o.SetEase(std::make_shared<runtime::KeyframeCurve>(runtime::KeyframeCurve::Linear(0, 0, 4, 1)));
  EXPECT_EQ(o.GetEase(), INTERNAL_Custom);
  EXPECT_NEAR(ValueAt<float>(o, 1, 2), 5, 1e-5f);
}

TEST(TimerOptionValues, CustomEaseWithoutACurveIsAClearError) {
  TimerOptionFloat o;
  o.SetFromToValue(0, 10);
  o.SetEase(INTERNAL_Custom);
  o.UpdateInternal(1, 2);  // no callback: nothing evaluated
  o.SetOnUpdate([](float, float) {});
  EXPECT_THROW(o.UpdateInternal(1, 2), runtime::NullReferenceError);
}

TEST_F(TimerOptionsTest, FloatValueTimerReportsSecondsAndEasedValues) {
  std::vector<std::pair<float, float>> seen;
  timers().Add<float>(nullptr, 0, 10, 2, [&](float s, float v) { seen.push_back({s, v}); })->Play();
  FrameTo(1);
  FrameTo(2);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], std::make_pair(1.0f, 5.0f));
  EXPECT_EQ(seen[2], std::make_pair(2.0f, 10.0f));
}

// A running float timer's option is stepped from the pass's own copy of it:
// every change made in the middle of a pass, from its own callback, must
// reach the next step.
TEST_F(TimerOptionsTest, RunningValueTimerSeesEveryChangeMadeInItsCallback) {
  struct Case {
    const char* name;
    std::function<void(Timer&, std::vector<float>&)> change;
    std::vector<float> afterTheChange;  // the values of the change's own pass and the next two frames
    int live;
  };
  const Case cases[] = {
      {"ease", [](Timer& t, std::vector<float>&) { t.SetEase(InQuad); }, {5.625f, 10}, 1},
      {"range and callback",
       [](Timer& t, std::vector<float>& seen) {
         t.SetOptionUpdate<float>(100, 200, [&seen](float, float v) { seen.push_back(-v); });
       },
       {-175, -200}, 1},
      {"callback through the option",
       [](Timer& t, std::vector<float>& seen) {
         static_cast<TimerOption<float>*>(t.Option())->SetOnUpdate([&seen](float, float v) { seen.push_back(-v); });
       },
       {-7.5f, -10}, 1},
      // The nested pass lends the new callback again before the old one returns.
      {"callback replaced, then a pass inside it",
       [this](Timer& t, std::vector<float>& seen) {
         static_cast<TimerOption<float>*>(t.Option())->SetOnUpdate([&seen](float, float v) { seen.push_back(-v); });
         timers().UpdateTimers();
       },
       {-5, -7.5f, -10}, 1},
      {"cancelled", [this](Timer& t, std::vector<float>&) { timers().Cancel(t.id); }, {}, 0},
      {"paused", [](Timer& t, std::vector<float>&) { t.Pause(); }, {}, 1},
      {"failing", [](Timer&, std::vector<float>&) { throw std::runtime_error("value failed"); }, {7.5f, 10}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    timers().ResetSingleton();
    std::vector<float> seen;
    Timer* raw = nullptr;
    auto t = timers().Add<float>(nullptr, 0, 10, 4, [&](float, float v) {
      seen.push_back(v);
      if (seen.size() == 3) c.change(*raw, seen);
    });
    raw = t.get();
    t->SetLoopCount(-1).Play();
    // Two others around it, so a cancel moves one into its slot.
    timers().Loop(nullptr, 100, nullptr)->Play();
    timers().Add<float>(nullptr, 0, 1, 100, [](float, float) {})->SetLoopCount(-1).Play();
    Frames(2, 1);  // 2.5, then 5 and the change
    ASSERT_GE(seen.size(), 3u);
    ASSERT_EQ(std::vector<float>(seen.begin(), seen.begin() + 3), (std::vector<float>{0, 2.5f, 5}));
    seen.erase(seen.begin(), seen.begin() + 3);  // what a pass inside the change reported stays
    Frames(2, 1);  // 7.5, then the pass's end
    EXPECT_EQ(seen, c.afterTheChange);
    EXPECT_EQ(timers().UsedCount(), 2 + c.live);
  }
}

// The pass works a stretch of timers out ahead of their turns: a change made
// by an earlier callback of the same pass still reaches a later timer's turn.
TEST_F(TimerOptionsTest, LaterValueTimerSeesAChangeMadeEarlierInTheSamePass) {
  struct Case {
    const char* name;
    std::function<void(Timer&)> change;
    std::vector<float> laterThisFrame;
  };
  const Case cases[] = {
      {"range", [](Timer& t) { static_cast<TimerOption<float>*>(t.Option())->SetFromToValue(100, 200); }, {150}},
      {"ease", [](Timer& t) { t.SetEase(InQuad); }, {2.5f}},
      {"paused", [](Timer& t) { t.Pause(); }, {}},
      {"cancelled", [this](Timer& t) { timers().Cancel(t.id); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    timers().ResetSingleton();
    // Its turn reads the clock, so what follows is worked out ahead.
    timers().Loop(nullptr, 100, nullptr)->Play();
    bool change = false;
    Timer* later = nullptr;
    timers()
        .Add<float>(nullptr, 0, 1, 100,
                    [&](float, float) {
                      if (change) c.change(*later);
                      change = false;
                    })
        ->SetLoopCount(-1)
        .Play();
    std::vector<float> seen;
    auto t = timers().Add<float>(nullptr, 0, 10, 4, [&](float, float v) { seen.push_back(v); });
    later = t.get();
    t->SetLoopCount(-1).Play();
    // The last one moves into the cancelled timer's slot, and still has its turn.
    std::vector<float> last;
    timers().Add<float>(nullptr, 0, 4, 4, [&](float, float v) { last.push_back(v); })->SetLoopCount(-1).Play();
    Frames(1, 1);
    ASSERT_EQ(seen, (std::vector<float>{0, 2.5f}));
    seen.clear();
    last.clear();
    change = true;
    Frames(1, 1);
    EXPECT_EQ(seen, c.laterThisFrame);
    EXPECT_EQ(last, (std::vector<float>{2}));
  }
}

// A pass is one moment: a callback that runs long (here: moves the clock)
// leaves the value timers after it at the pass's own reading, and they see
// the later time on the next frame.
TEST_F(TimerOptionsTest, ValueTimersAfterALongCallbackUpdateAtThePassReading) {
  std::vector<float> seen;
  bool once = true;
  timers().Loop(nullptr, 1, [&] {
    if (once) clock().Advance(1);
    once = false;
  })->Play();
  timers().Add<float>(nullptr, 0, 10, 4, [&](float, float v) { seen.push_back(v); })->SetLoopCount(-1).Play();
  timers().Add<float>(nullptr, 0, 10, 4, [&](float, float v) { seen.push_back(-v); })->SetLoopCount(-1).Play();
  seen.clear();
  Frames(1, 1);  // the loop's first pass ends at 1 and moves the clock to 2
  EXPECT_EQ(seen, (std::vector<float>{2.5f, -2.5f}));
  seen.clear();
  Frames(1, 1);
  EXPECT_EQ(seen, (std::vector<float>{7.5f, -7.5f}));
}

TEST_F(TimerOptionsTest, CountFormsDeriveTheirTime) {
  int last = -1;
  auto t = timers().Count(nullptr, 0, 10, [&](float, int v) { last = v; }, 2);
  EXPECT_EQ(t->time, 5.0f);
  t->Play();
  FrameTo(5);
  EXPECT_EQ(last, 10);
  EXPECT_EQ(timers().Count(nullptr, 0, 10, [](float, int) {}, 0)->time, 0.0f);
  EXPECT_EQ(timers().Count(nullptr, 1.0f, 4.0f, [](float, float) {}, 0.5f)->time, 6.0f);
}

TEST_F(TimerOptionsTest, PingPongRunsTheValueBackInReversePasses) {
  std::vector<float> values;
  auto t = timers().Add<float>(nullptr, 0, 10, 1, [&](float, float v) { values.push_back(v); });
  t->SetLoopCount(2, LoopType::PingPong).Play();
  FrameTo(0.5);
  FrameTo(1.0);   // end of the forward pass
  FrameTo(1.5);   // half-way back
  FrameTo(2.0);
  EXPECT_EQ(values, (std::vector<float>{0, 5, 10, 5, 0}));
}

TEST_F(TimerOptionsTest, Color32TimerRunsWithoutCallingBack) {
  int calls = 0, ends = 0;
  auto t = timers().Add<engine::Color32>(nullptr, {}, {255, 255, 255, 255}, 1,
                                         [&](float, engine::Color32) { ++calls; });
  EXPECT_EQ(t->Option(), nullptr);
  t->SetOnStepEnd([&] { ++ends; }).Play();
  Frames(3, 0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "TimerOption"));
}

TEST_F(TimerOptionsTest, KindWithoutAnOptionClassIsLogged) {
  EXPECT_EQ(TimerOptionManager::Singleton().Pop<engine::Quaternion>(), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "TimerOption 没有实现的Update类型：Quaternion"));
}

TEST_F(TimerOptionsTest, EaseBeforeAnOptionIsLoggedOnceAndChangesNothing) {
  auto t = timers().Loop(nullptr, 1, nullptr);
  t->SetEase(InBack);
  EXPECT_EQ(log().Count("设置Ease之前 必须先设置 TimerOption 类型：SetOptionUpdate"), 1u);
  EXPECT_EQ(t->Option(), nullptr);
}

TEST_F(TimerOptionsTest, CustomEaseWithoutACurveInATimerIsLoggedAndTheTimerGoesOn) {
  int ends = 0;
  auto t = timers().Add<float>(nullptr, 0, 1, 1, [](float, float) {});
  t->SetEase(INTERNAL_Custom).SetOnStepEnd([&] { ++ends; }).Play();
  FrameTo(1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "ease 37"));
  EXPECT_EQ(ends, 1);
}

TEST_F(TimerOptionsTest, RecycledOptionComesBackWithDefaultEaseSettings) {
  auto first = timers().Add<float>(nullptr, 0, 1, 0, [](float, float) {});
  first->SetEase(InOutElastic, 3, 2);
  TimerOptionBase* option = first->Option();
  first->Play();  // no time: completes at once
  Frame(0.5);     // removed; the record's option goes back to the free list
  EXPECT_EQ(TimerOptionManager::Singleton().UsedCount(), 1);
  auto second = timers().Add<float>(nullptr, 5, 6, 1, [](float, float) {});
  ASSERT_EQ(second->Option(), option);
  EXPECT_EQ(option->GetEase(), Linear);
  EXPECT_EQ(option->OvershootOrAmplitude(), 1.7f);
  EXPECT_EQ(option->Period(), 0.0f);
}

TEST_F(TimerOptionsTest, SharedFreeListHandsOutTheRightKind) {
  auto& m = TimerOptionManager::Singleton();
  m.Push(m.Create(CSType::Int));
  m.Push(m.Create(CSType::Float));
  m.Push(m.Create(CSType::Int));
  auto f = m.Pop<float>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->type, CSType::Float);
  EXPECT_EQ(m.UsedCount(), 2);
  EXPECT_EQ(m.Pop(CSType::Vector2), nullptr);
}

TEST_F(TimerOptionsTest, OneTimerKeepsOneValueKind) {
  auto t = timers().Add<float>(nullptr, 0, 1, 1, [](float, float) {});
  EXPECT_THROW(t->SetOptionUpdate<int>([](float, int) {}), runtime::ArgumentError);
}

TEST(KeyframeCurveEvaluate, HermiteSegmentsAndClampedEnds) {
  runtime::KeyframeCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  runtime::KeyframeCurve line = runtime::KeyframeCurve::Linear(0, 0, 2, 4);
  struct Row {
    const runtime::KeyframeCurve* curve;
    float t, expected;
  };
  for (Row r : {Row{&flat, 0.5f, 0.5f}, Row{&flat, 0.25f, 0.15625f}, Row{&flat, -1, 0}, Row{&flat, 3, 1},
                Row{&line, 0.5f, 1}, Row{&line, 1.5f, 3}}) {
    EXPECT_NEAR(r.curve->Evaluate(r.t), r.expected, 1e-6f) << r.t;
  }
  EXPECT_EQ(runtime::KeyframeCurve().Evaluate(1), 0.0f);
}

}  // namespace
}  // namespace timers_test
