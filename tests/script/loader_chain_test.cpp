/*
 * Checks how a module specifier is turned into source text and a module kind, first through the
 * chain JsEnvMgr builds and then through the separate loaders. A mixer asks its loaders in
 * ascending Index order, lets a filter skip one, and settles ES module or CommonJS from its Mode
 * flags. The mixer tests feed it small in-memory loaders, so they need no engine. The bundle
 * loader does need one: its fixture puts a fake package into the resource system before any read
 * and ends the pending loads before the managers are reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "boot/core.h"
#include "boot/res_system.h"
#include "boot/resource_mgr.h"
#include "platform/engine/testing.h"
#include "platform/js/builtin_module_loader.h"
#include "runtime/errors.h"
#include "script/js_env_mgr.h"
#include "script/js_loader_from_code.h"
#include "script/loader/cache_loader.h"
#include "script/loader/js_loader_from_bundle.h"
#include "script/loader/mixer_loader.h"
#include "tests/boot/fake_package.h"

namespace {

using XOR::MixerLoader;

// The import opens the text and the export opens a line, so judging by content makes an ES module
// of any specifier served from this bundle.
constexpr const char* kBundle = "import { a } from 'x';\nexport const b = 1;\n";
// Taken from the built-in loader itself, so the comparison follows that module's real source and
// not a copy of it.
const std::string kRequireText = js::BuiltinModuleLoader().Source("jes-commonjs/require.mjs");

TEST(LoaderChain, EverySpecifierButThePresentBuiltinsReadsTheBundle) {
  struct Case {
    const char* specifier;
    bool builtin;  // served by the built-in loader
  };
  // A built-in prefix alone is not enough: "jesk/absent" and "jes-commonjs/absent" name no
  // built-in module and fall through to the bundle.
  constexpr Case kCases[] = {
      {"main", false},           {"GameEntry_Pack", false},           {"ui/panel", false},
      {"jesk/absent", false},    {"jes-commonjs/require.mjs", true},  {"jes-commonjs/absent", false},
      {"it's \"quoted\"", false}, {"JESK/upper", false},
  };
  auto chain = JsEnvMgr::MakeLoaderChain(std::string(kBundle));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.specifier);
    // A marker value, so that the empty path expected for bundle reads proves the loader cleared
    // the string and did not just leave it alone.
    std::string debugpath = "unset";
    EXPECT_TRUE(chain->FileExists(c.specifier));
    auto text = chain->ReadFile(c.specifier, debugpath);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.builtin ? kRequireText : std::string(kBundle));
    EXPECT_EQ(debugpath, c.builtin ? std::string(c.specifier) : std::string());
    EXPECT_TRUE(chain->IsESM(c.specifier));
  }
}

TEST(LoaderChain, WithoutABundleOnlyTheBuiltinsExist) {
  auto chain = JsEnvMgr::MakeLoaderChain(std::nullopt);
  std::string debugpath;
  EXPECT_FALSE(chain->FileExists("main"));
  EXPECT_FALSE(chain->ReadFile("main", debugpath));
  // When no loader has the module, debugpath comes back as the specifier.
  EXPECT_EQ(debugpath, "main");
  EXPECT_FALSE(chain->IsESM("main"));
  EXPECT_TRUE(chain->FileExists("jes-commonjs/require.mjs"));
}

TEST(LoaderChain, APresentButEmptyBundleExistsYetReadsAsNothing) {
  // An empty string still fills the optional, unlike nullopt above, so the bundle loader claims
  // every name but has no text to give or classify.
  auto chain = JsEnvMgr::MakeLoaderChain(std::string());
  std::string debugpath;
  EXPECT_TRUE(chain->FileExists("main"));
  EXPECT_FALSE(chain->ReadFile("main", debugpath));
  EXPECT_FALSE(chain->IsESM("main"));
}

TEST(MixerLoader, ModuleKindFollowsModeSuffixAndText) {
  // The modes are bits that can be combined. The cases fix their precedence: CommonJS wins over
  // ESM, and a telling suffix wins over the text.
  constexpr int O = MixerLoader::Original, C = MixerLoader::CommonJS, E = MixerLoader::ESM,
                F = MixerLoader::FileExtension, T = MixerLoader::Content;
  struct Case {
    int mode;
    const char* path;
    const char* text;
    bool esm;
  };
  // By content, a module is ESM when import or export stands at the very start of a line, followed
  // by a plain space and something more. A tab before or after the keyword, or a statement before
  // it on the line, defeats the match. With mode 0 nothing is asked and the answer is false.
  const Case kCases[] = {
      {O | T, "m", "import a from 'a';", true},
      {O | T, "m", "let x;\r\nexport default 1;", true},
      {O | T, "m", "let x;\nexport  ", true},           // a space after the space fits
      {O | T, "m", "let x;\n\timport a from 'a';", false},
      {O | T, "m", "let x; import a from 'a';", false},
      {O | T, "m", "import\ta from 'a';", false},
      {O | T, "m", "import \n", false},                 // a line feed is white space
      {O | T, "m", "x;\nimport \xC2\xA0y", false},     // so is a no-break space
      {O | T, "m", "x;\nimport \xC3\xA9", true},
      {O | T, "m", "import ", false},                   // nothing after the space
      {O | T, "m", "", false},
      {C | E, "m", "import a from 'a';", false},        // CommonJS is asked first
      {E, "m", "module.exports = 1;", true},
      {F, "m.mjs", "module.exports = 1;", true},
      {F | T, "m.cjs", "import a from 'a';", false},
      {F | T, "m.js", "import a from 'a';", true},
      {F, "m.js", "import a from 'a';", false},
      {0, "m", "import a from 'a';", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.path) + " mode " + std::to_string(c.mode) + ": " + c.text);
    MixerLoader mixer;
    auto cache = std::make_shared<XOR::CacheLoader>();
    cache->AddScript(c.path, c.text);
    mixer.AddLoader(cache);
    // Set after the loader was added, so Mode has to be read at query time.
    mixer.Mode = c.mode;
    if (*c.text == '\0') {
      EXPECT_FALSE(mixer.IsESM(c.path));  // an empty text is no module at all
      continue;
    }
    EXPECT_EQ(mixer.IsESM(c.path), c.esm);
  }
}

TEST(MixerLoader, OriginalAnswerOfTheBuiltinLoaderComesFirst) {
  MixerLoader mixer;
  auto builtin = std::make_shared<js::BuiltinModuleLoader>();
  builtin->AddSource("jesk/esm", "module.exports = 1;", js::ModuleKind::ESModule);
  builtin->AddSource("jesk/empty", "", js::ModuleKind::ESModule);
  mixer.AddLoader(builtin);
  // The text has no import or export, so this answer can only come from the kind given to
  // AddSource.
  EXPECT_TRUE(mixer.IsESM("jesk/esm"));
  EXPECT_FALSE(mixer.FileExists("jesk/empty"));  // listed, but an empty text is no module
}

TEST(MixerLoader, ChainIsConsultedInIndexOrder) {
  MixerLoader mixer;
  auto late = std::make_shared<JsLoaderFromCode>(std::string("late"));
  auto early = std::make_shared<JsLoaderFromCode>(std::string("early"));
  // Added in the reverse of their Index order, so a chain that kept insertion order would answer
  // "late".
  mixer.AddLoader(late, 30);
  mixer.AddLoader(early, 10);
  std::string debugpath;
  EXPECT_EQ(mixer.ReadFile("x", debugpath), "early");
  ASSERT_EQ(mixer.Loaders().size(), 2u);
  EXPECT_EQ(mixer.Loaders()[0]->Index, 10);
  // A filter that rejects the path passes the question on.
  mixer.RemoveLoader(early.get());
  mixer.AddLoader(early, 10, [](const std::string& p) { return p != "x"; });
  EXPECT_EQ(mixer.ReadFile("x", debugpath), "late");
  EXPECT_EQ(mixer.ReadFile("y", debugpath), "early");
}

TEST(MixerLoader, SuffixFallbackAppliesOnlyToPathsWithoutAKnownSuffix) {
  MixerLoader mixer;
  auto cache = std::make_shared<XOR::CacheLoader>();
  cache->AddScript("a.cjs", "module.exports = 1;");
  cache->AddScript("b.json.js", "x");
  mixer.AddLoader(cache);
  std::string debugpath;
  // "a" has no known suffix, so the mixer also tries it with suffixes appended and finds "a.cjs".
  EXPECT_TRUE(mixer.FileExists("a"));
  EXPECT_EQ(mixer.ReadFile("a", debugpath), "module.exports = 1;");
  // ".json" counts as a known suffix, so "b.json.js" is not tried. Likewise "a.js" below is not
  // swapped for "a.cjs".
  EXPECT_FALSE(mixer.FileExists("b.json"));
  EXPECT_FALSE(mixer.FileExists("a.js"));
  mixer.AppendExtension = false;
  EXPECT_FALSE(mixer.FileExists("a"));
}

TEST(MixerLoader, RemoveLoaderAndTypedQueries) {
  MixerLoader mixer;
  auto code = std::make_shared<JsLoaderFromCode>(std::string("x"));
  auto cache = std::make_shared<XOR::CacheLoader>();
  mixer.AddLoader(code, 5);
  mixer.AddLoader(cache, 7);
  // The same loader now sits in the chain twice, at 5 and 9. Removal by pointer takes out one
  // entry, searching from the end, which leaves 5 and 7.
  mixer.AddLoader(code, 9);
  EXPECT_TRUE(mixer.RemoveLoader(code.get()));
  ASSERT_EQ(mixer.Loaders().size(), 2u);
  EXPECT_EQ(mixer.Loaders()[0]->Index, 5);  // the later-sorted one went first
  EXPECT_EQ(mixer.GetLoaders<XOR::CacheLoader>().size(), 1u);
  // Removal by type takes every match, and both remaining loaders derive from IModuleLoader, so
  // the chain ends up empty.
  EXPECT_TRUE(mixer.RemoveLoader<js::IModuleLoader>());
  EXPECT_TRUE(mixer.Loaders().empty());
  EXPECT_FALSE(mixer.RemoveLoader<XOR::CacheLoader>());
  EXPECT_FALSE(mixer.RemoveLoader(code.get()));
}

TEST(MixerLoader, RefusesANestedMixer) {
  MixerLoader mixer;
  try {
    mixer.AddLoader(std::make_shared<MixerLoader>(), 1);
    FAIL() << "nested mixer accepted";
  } catch (const runtime::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Nested instance is not allowed");
  }
  // The refusal comes before anything is inserted, so a failed AddLoader leaves the chain as it
  // was.
  EXPECT_TRUE(mixer.Loaders().empty());
}

TEST(MixerLoader, DisposeEmptiesTheChainAndItsDisposableLoaders) {
  MixerLoader mixer;
  auto cache = std::make_shared<XOR::CacheLoader>();
  cache->AddScript("a", "x");
  mixer.AddLoader(cache);
  mixer.Dispose();
  EXPECT_TRUE(mixer.Loaders().empty());
  // The test's own pointer keeps the cache alive after Dispose, which shows that the mixer cleared
  // its contents and did not merely let go of it.
  EXPECT_FALSE(cache->FileExists("a"));
}

TEST(MixerLoader, MultiMegabyteSingleLineIsClassified) {
  // A matcher that recursed once per character would exhaust the stack on a line of 5,242,880
  // characters.
  std::string text(5 * 1024 * 1024, 'a');
  text += "\nexport const z = 1;";
  EXPECT_TRUE(MixerLoader::ESMExport.IsMatch(text));
  EXPECT_FALSE(MixerLoader::ESMImport.IsMatch(text));
}

TEST(CacheLoader, KeysIgnoreCaseAndALeadingSeparator) {
  XOR::CacheLoader cache;
  cache.AddScript("UI/Panel.js", "p");
  std::string debugpath;
  EXPECT_TRUE(cache.FileExists("/ui/panel.js"));
  EXPECT_EQ(cache.ReadFile("\\UI/PANEL.js", debugpath), "p");
  // The reported path loses its leading separator but keeps the caller's letter case; only the
  // lookup key is lower-cased.
  EXPECT_EQ(debugpath, "UI/PANEL.js");
  EXPECT_FALSE(cache.FileExists(""));
  cache.ignoreCase = false;
  EXPECT_FALSE(cache.FileExists("UI/Panel.js"));  // stored lower-cased
  // With ignoreCase off the name is used as given, and this one already equals the stored key.
  EXPECT_TRUE(cache.RemoveScript("ui/panel.js"));
}

}  // namespace

namespace {

// Core and ResourceMgr are process-wide, so they are reset both before and after each test. The
// package is a member and therefore new for each test.
class JsLoaderFromBundleTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameFramework::Core::ResetForTests();
    AAHelper::ResourceMgr::ResetForTests();
    // Fetched only after the resets: a Core reset later on would discard the system that was given
    // the fake package.
    auto res = GameFramework::Core::Interface()->GetSystem<GameFramework::CoreSystem::IResSystem>();
    std::dynamic_pointer_cast<GameFramework::CoreSystem::ResSystem>(res)->SetAssetLoader(package_);
  }
  void TearDown() override {
    // The loads the reads started end (failed: the package holds no bundle),
    // so nothing they hold outlives the test.
    package_->CompleteAll();
    // Runs before the resets, so anything the ended loads leave for the next frame still finds the
    // managers in place.
    Frame();
    AAHelper::ResourceMgr::ResetForTests();
    GameFramework::Core::ResetForTests();
    EngineTest::TearDown();
  }
  std::shared_ptr<boot_test::FakePackage> package_ = std::make_shared<boot_test::FakePackage>();
};

TEST_F(JsLoaderFromBundleTest, KnowsOnlyItsCriticalNamesAndReadsStartTheBundleLoad) {
  Jesk::JsLoaderFromBundle loader("scripts");
  struct Case {
    const char* path;
    bool exists;
  };
  // For "main" the folders and the known suffixes are dropped before comparing: "ui/main.js.txt"
  // becomes "main". ".json" is not dropped, so "main.json" misses, and letter case counts.
  const Case kCases[] = {
      {"main", true},
      {"a/b/main.js", true},
      {"jesk/host", true},
      {"jes-commonjs/require.mjs", true},
      {"GameEntry_Pack.txt", true},
      {"ui/main.js.txt", true},  // every suffix goes
      {"ui/panel", false},
      {"main.json", false},
      {"", false},
      {"AAHelper", true},
      {"aahelper", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(loader.FileExists(c.path), c.exists) << c.path;
  // MatchModule compares the name as given; the suffixes must already be gone.
  EXPECT_TRUE(Jesk::JsLoaderFromBundle::MatchModule("VQ"));
  EXPECT_FALSE(Jesk::JsLoaderFromBundle::MatchModule("VQ.js"));

  std::string debugpath;
  // ReadFile does not ask FileExists first: an unknown name gives a present but empty text, and
  // still starts the load.
  EXPECT_EQ(loader.ReadFile("ui/panel.js", debugpath), std::optional<std::string>(""));
  // The debug path is the loader's root plus the last segment, so "ui/" is lost. Without a root,
  // as below, only the name remains.
  EXPECT_EQ(debugpath, "scripts/panel.js");
  EXPECT_EQ(package_->LoadsOf("main"), 1u);  // started, not waited for
  Jesk::JsLoaderFromBundle bare;
  bare.ReadFile("x/y", debugpath);
  EXPECT_EQ(debugpath, "y");
  package_->CompleteAll();  // the load ends later, with nobody waiting for it
}

}  // namespace
