// Small engine pieces: the real time between fixed steps, named delayed
// calls, seedable random numbers, device settings, sorting layers, the wall
// clock and the fixed-decimal format.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/device_settings.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/number_format.h"
#include "platform/engine/random.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/sorting_layers.h"
#include "platform/engine/testing.h"
#include "platform/engine/wall_clock.h"

namespace engine {
namespace {

using SmallPiecesTest = testing::EngineTest;

// Keeps two parallel lists with one entry per fixed step. Steps that run in the same frame share
// the same value in "when", which the first test uses to check "real".
struct FixedRecorder : Component {
  FixedRecorder() : Component(StepMask::Fixed) {}
  std::vector<float> real;   // the real time since the previous step
  std::vector<double> when;  // the frame's unscaled time
  void OnFixedStep() override {
    real.push_back(FrameTime::FixedUnscaledDeltaTime());
    when.push_back(FrameTime::UnscaledTimeAsDouble());
  }
};

// A fixed step should report the unscaled time since the previous fixed step. Several steps in one
// frame therefore report 0 after the first, and a pause shows up whole in the first step after it.
TEST_F(SmallPiecesTest, FixedStepsKnowTheRealTimeSinceTheLastOne) {
  auto* r = SceneObject::Create("o")->Add<FixedRecorder>();
  // 1/64 s is about 0.0156 s, less than one 0.02 s step.
  Frame(1.0 / 64);  // its first-frame step; no fixed step yet
  FrameTime::SetTimeScale(0.5f);
  // Each frame adds 1/32 s, or 0.03125 s, of scaled time, so some frames hold one 0.02 s step and
  // others two. The second kind is needed for the zero check below.
  Frames(8, 1.0 / 16);  // at half speed: one or two steps a frame
  FrameTime::SetTimeScale(0);
  Frames(4, 1.0 / 16);  // none at time scale 0...
  FrameTime::SetTimeScale(1);
  Frames(2, 1.0 / 16);  // ...and the next one sees the real time of the pause
  // An assertion, since the next line reads element 0; it also makes sure enough steps ran for the
  // loop to mean something.
  ASSERT_GT(r->real.size(), 8u);
  EXPECT_FLOAT_EQ(r->real[0], 0.02f);  // the first step stands for one step
  int sameFrame = 0;
  for (size_t i = 1; i < r->real.size(); ++i) {
    // The recorded delta must equal the difference of the two steps' frame times, for neighbours
    // in one frame (0) as well as across the pause.
    EXPECT_NEAR(r->real[i], r->when[i] - r->when[i - 1], 1e-6) << i;
    sameFrame += r->real[i] == 0;
  }
  EXPECT_GT(sameFrame, 0);
  // The four paused frames and the next one make 5/16 s, or 0.3125 s, just over the limit.
  EXPECT_GT(*std::max_element(r->real.begin(), r->real.end()), 0.3f);  // across the pause
}

// Delays count scaled time and run on after the object is made inactive. Only cancelling a call or
// destroying the object stops it.
TEST_F(SmallPiecesTest, NamedDelayedCallsFireWhileInactive) {
  SceneObject* o = SceneObject::Create("o");
  // The recorder serves merely as a component to hang the calls on; its lists are not read here.
  auto* c = o->Add<FixedRecorder>();
  std::vector<std::string> fired;
  // Queued before "Other" but due later, so the order of firing shows that due time decides and
  // not the order of the calls.
  c->Invoke("Play", 0.5f, [&] { fired.push_back("Play"); });
  c->Invoke("Other", 0.25f, [&] { fired.push_back("Other"); });
  c->Invoke("Gone", 0.1f, [&] { fired.push_back("Gone"); });
  c->CancelInvoke("Gone");
  EXPECT_TRUE(c->IsInvoking("Play"));
  EXPECT_FALSE(c->IsInvoking("Gone"));
  o->SetActive(false);
  FrameTime::SetTimeScale(0.5f);
  Frames(30, 1.0 / 60);  // 0.25 s of scaled time
  EXPECT_EQ(fired, (std::vector<std::string>{"Other"}));
  Frames(30, 1.0 / 60);
  EXPECT_EQ(fired, (std::vector<std::string>{"Other", "Play"}));
  EXPECT_FALSE(c->IsInvoking());
  c->Invoke("Never", 0.1f, [&] { fired.push_back("Never"); });
  // Destroyed before the 0.1 s are up, which must drop the pending call; the count of two below
  // proves it never ran.
  DestroyImmediate(o);
  Frames(30);
  EXPECT_EQ(fired.size(), 2u);
}

// Mixes integer and float draws in one sequence, so that seeding has to cover both overloads.
TEST_F(SmallPiecesTest, RandomDrawsRepeatForASeed) {
  auto draws = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) out.push_back(static_cast<float>(Random::Range(-3, 4)) + Random::Range(2.0f, 5.0f));
    return out;
  };
  Random::InitState(42);
  auto first = draws();
  Random::InitState(42);
  EXPECT_EQ(draws(), first);
  for (int i = 0; i < 1000; ++i) {
    // The integer form excludes its upper bound: -3 to 4 yields -3 up to 3.
    int n = Random::Range(-3, 4);
    EXPECT_TRUE(n >= -3 && n < 4);
    // The float form accepts its bounds in either order and may return both ends.
    float f = Random::Range(5.0f, 2.0f);
    EXPECT_TRUE(f >= 2 && f <= 5);
  }
  // An empty or reversed integer range returns its first argument, unlike the float form, which
  // swaps.
  EXPECT_EQ(Random::Range(7, 7), 7);
  EXPECT_EQ(Random::Range(7, 3), 7);
}

TEST_F(SmallPiecesTest, DeviceLanguageAndClipboard) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // For Chinese the region decides the script: CN and SG give simplified, TW and HK traditional,
  // and a bare "zh" stays general. Encoding suffixes and modifiers after "@" must not disturb the
  // match.
  const Case cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},      {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},                    {"en_US.UTF-8", SystemLanguage::English},
      {"de_DE@euro", SystemLanguage::German},             {"ja", SystemLanguage::Japanese},
      {"C", SystemLanguage::Unknown},                     {"", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceSettings::FromLocale(c.locale), c.language) << c.locale;
  DeviceSettings::SetLanguage(SystemLanguage::French);
  EXPECT_EQ(DeviceSettings::Language(), SystemLanguage::French);
  EXPECT_STREQ(DeviceSettings::Name(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(DeviceSettings::Clipboard(), "");
  // Text outside ASCII checks that the clipboard returns the same bytes it was given.
  DeviceSettings::SetClipboard("邀请码 42");
  EXPECT_EQ(DeviceSettings::Clipboard(), "邀请码 42");
}

// Layers are numbered in the order they are added, after "Default" at 0. Adding a known name
// returns its existing index, so repeated set-up does no harm.
TEST_F(SmallPiecesTest, SortingLayersByName) {
  EXPECT_EQ(SortingLayers::IndexOf("Default"), 0);
  EXPECT_EQ(SortingLayers::Add("UI"), 1);
  EXPECT_EQ(SortingLayers::Add("Effect"), 2);
  EXPECT_EQ(SortingLayers::Add("UI"), 1);
  EXPECT_EQ(SortingLayers::Name(2), "Effect");
  EXPECT_EQ(SortingLayers::Name(9), "");
  auto* r = SceneObject::Create("o")->Add<SpriteRenderer>();
  EXPECT_EQ(r->SortingLayerID(), 0);
  r->sortingLayerName = "Effect";
  EXPECT_EQ(r->SortingLayerID(), 2);
  // The renderer stores only the name and looks up the number when asked; an unregistered name
  // gives -1, not the default layer's 0.
  r->sortingLayerName = "Nowhere";
  EXPECT_EQ(r->SortingLayerID(), -1);
}

// Replaces the clock with a fixed instant so that the calendar fields can be checked exactly.
TEST_F(SmallPiecesTest, WallClockCanBeInjected) {
  WallClock::SetSource([] { return int64_t{1766861105123}; });  // 2025-12-27 18:45:05.123 UTC
  EXPECT_EQ(WallClock::NowMilliseconds(), 1766861105123);
  DateTime t = WallClock::UtcNow();
  EXPECT_EQ(t.year, 2025);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 27);
  EXPECT_EQ(t.hour, 18);
  EXPECT_EQ(t.minute, 45);
  EXPECT_EQ(t.second, 5);
  EXPECT_EQ(t.millisecond, 123);
  // One millisecond before the epoch is 23:59:59.999 on 31 December 1969. The split must round
  // down, as plain truncation would give a negative millisecond part.
  DateTime before = WallClock::UtcFromMilliseconds(-1);
  EXPECT_EQ(before.year, 1969);
  EXPECT_EQ(before.millisecond, 999);
  // A null source brings back the system clock; the check after it relies on the machine's date
  // being later than the injected instant.
  WallClock::SetSource(nullptr);
  EXPECT_GT(WallClock::NowMilliseconds(), 1766861105123);
}

TEST_F(SmallPiecesTest, FixedDecimalsRoundHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  // 2.675 and 1.005 are stored as doubles slightly below those decimals and must still round up,
  // so the decimal digits decide and not the exact binary value. Other rows cover carries (9.95 to
  // 10.0), a result of zero losing its minus sign, and a value too large for a 64-bit integer.
  const Case cases[] = {
      {2.675, "f2", "2.68"},   {1.005, "f2", "1.01"},  {-0.125, "f2", "-0.13"}, {0.125, "0.00", "0.13"},
      {0.05, "f1", "0.1"},     {0.25, "0.0", "0.3"},   {-0.25, "0.0", "-0.3"},  {0.5, "0", "1"},
      {1.5, "0", "2"},         {2.5, "0", "3"},        {-2.5, "0", "-3"},       {0.04, "0", "0"},
      {-0.04, "f1", "0.0"},    {9.95, "f1", "10.0"},   {99.999, "f2", "100.00"}, {1234567.0, "f1", "1234567.0"},
      {0, "f2", "0.00"},       {3, "F1", "3.0"},       {12.34, "f0", "12"},     {1e20, "0", "100000000000000000000"},
  };
  for (const auto& c : cases) {
    auto text = FormatFixed(c.value, c.format);
    ASSERT_TRUE(text) << c.format;
    EXPECT_EQ(*text, c.text) << c.value << " " << c.format;
  }
  // Formats outside the two fixed-decimal forms yield no value, so the caller can tell them from a
  // formatted number. A bare "f" without a digit count is among them.
  EXPECT_FALSE(FormatFixed(1.0, "n2"));
  EXPECT_FALSE(FormatFixed(1.0, "0.#"));
  EXPECT_FALSE(FormatFixed(1.0, "f"));
  // The overload with a digit count ignores it for values that are not finite and returns their
  // names.
  EXPECT_EQ(FormatFixed(std::nan(""), 2), "NaN");
  EXPECT_EQ(FormatFixed(-INFINITY, 2), "-Infinity");
}

}  // namespace
}  // namespace engine
