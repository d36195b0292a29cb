// The resource system driven by a package whose completions the test makes:
// shared requests, the clean-up pass and its clock, owners, failed loads,
// the unload clock and instantiation.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "boot/asset_name_rule.h"
#include "boot/res_system.h"
#include "platform/engine/app.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "tests/boot/boot_fixture.h"
#include "tests/boot/fake_package.h"

namespace boot_test {
namespace {

using namespace GameFramework::CoreSystem;
using GameFramework::Core;
using engine::LogLevel;

class ResSystemTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    res_ = std::dynamic_pointer_cast<ResSystem>(Core::Interface()->GetSystem<IResSystem>());
    ASSERT_NE(res_, nullptr);
    package_ = std::make_shared<FakePackage>();
    res_->SetAssetLoader(package_);
  }
  void TearDown() override {
    res_.reset();
    BootTest::TearDown();
  }
  // Ticks of 0.5 s add up exactly in float.
  void Ticks(int count, float tick = 0.5f) {
    for (int i = 0; i < count; ++i) res_->DoUpdate(tick);
  }
  // Runs the clock to just past the next pass.
  void Pass() { Ticks(41); }
  bool Live(const std::string& address) const { return res_->LiveRequests().Contains(address); }

  std::shared_ptr<ResSystem> res_;
  std::shared_ptr<FakePackage> package_;
};

TEST_F(ResSystemTest, OneRequestPerAddressAcrossTypes) {
  package_->AddText("a");
  auto first = res_->LoadAssetAsync<assets::TextAsset>("a");
  auto second = res_->LoadAssetAsync<assets::TextAsset>("a");
  auto third = res_->LoadAssetAsync<assets::TemplateAsset>("a");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, third);
  EXPECT_EQ(package_->LoadsOf("a"), 1u);
  EXPECT_EQ(package_->loads[0].type, &assets::TextAsset::StaticClass());  // the first type wins
  package_->Complete("a");
  // The synchronous form finds the same request, in either table.
  EXPECT_EQ(res_->LoadAsset<assets::TextAsset>("a"), first);
  first->Require(engine::SceneObject::Create("holder"));
  Pass();
  EXPECT_TRUE(Live("a"));
  EXPECT_EQ(res_->LoadAsset<assets::TextAsset>("a"), first);
  EXPECT_EQ(package_->LoadsOf("a"), 1u);
  EXPECT_NE(first->GetAsset(), nullptr);
}

TEST_F(ResSystemTest, PassRunsOnlyOnceTheClockIsAboveTwentySeconds) {
  package_->AddText("a");
  auto request = res_->LoadAssetAsync<assets::TextAsset>("a");
  package_->Complete("a");
  Ticks(40);  // exactly 20
  EXPECT_FLOAT_EQ(res_->DetectTime(), 20.0f);
  EXPECT_TRUE(res_->AddedRequests().Contains("a"));
  EXPECT_TRUE(request->AssetOpHandle->IsValid());
  Ticks(1);  // 20.5: the pass merges, finds it unused and releases it
  EXPECT_FLOAT_EQ(res_->DetectTime(), 0.0f);
  EXPECT_FALSE(res_->AddedRequests().Contains("a"));
  EXPECT_FALSE(Live("a"));
  EXPECT_FALSE(request->AssetOpHandle->IsValid());
  // A later load of the address is a new request and a new package load.
  EXPECT_NE(res_->LoadAssetAsync<assets::TextAsset>("a"), request);
  EXPECT_EQ(package_->LoadsOf("a"), 2u);
}

TEST_F(ResSystemTest, OwnersKeepTheRequestUntilTheyAreGone) {
  package_->AddText("a");
  auto request = res_->LoadAssetAsync<assets::TextAsset>("a");
  package_->Complete("a");
  engine::SceneObject* owner = engine::SceneObject::Create("owner");
  auto plain = std::make_shared<int>(1);
  request->Require(owner);
  request->Require(owner);  // a repeat is not recorded twice
  request->Require(std::shared_ptr<const void>(plain));
  EXPECT_EQ(request->_requires.size(), 2u);
  Pass();
  EXPECT_TRUE(Live("a"));
  engine::DestroyImmediate(owner);  // gone as soon as destroyed
  Pass();
  EXPECT_TRUE(Live("a"));
  EXPECT_EQ(request->_requires.size(), 1u);
  plain.reset();  // reclaimed
  Pass();
  EXPECT_FALSE(Live("a"));
  EXPECT_FALSE(request->AssetOpHandle->IsValid());
}

TEST_F(ResSystemTest, DequireForgetsOneRecord) {
  package_->AddText("a");
  auto request = res_->LoadAssetAsync<assets::TextAsset>("a");
  engine::SceneObject* owner = engine::SceneObject::Create("owner");
  request->Dequire(owner);  // nothing recorded: nothing happens
  request->Require(owner);
  request->Dequire(owner);
  EXPECT_TRUE(request->_requires.empty());
  package_->Complete("a");
  Pass();
  EXPECT_FALSE(Live("a"));
}

TEST_F(ResSystemTest, CallbacksWaitForThePassAndSeeTheAsset) {
  assets::TextAsset* asset = package_->AddText("a", "hello");
  auto request = res_->LoadAssetAsync<assets::TextAsset>("a");
  std::vector<std::string> calls;
  request->AddCallback([&](LoadRequest& r) {
    calls.push_back("first:" + std::string(static_cast<assets::TextAsset*>(r.GetAsset())->Text()));
    // Added during the run: called in the same run.
    r.AddCallback([&](LoadRequest&) { calls.push_back("added"); });
    // A load started inside the pass joins the tables at the next pass.
    res_->LoadAssetAsync<assets::TextAsset>("b");
  });
  Pass();  // not loaded yet: the callback waits and holds the request
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Live("a"));
  package_->Complete("a");
  Ticks(40);
  EXPECT_TRUE(calls.empty());  // completion alone calls nothing: the pass does
  Ticks(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:hello", "added"}));
  EXPECT_TRUE(res_->AddedRequests().Contains("b"));
  EXPECT_FALSE(Live("b"));
  EXPECT_FALSE(Live("a"));  // no owner and no callback left: released in the same pass
  EXPECT_EQ(request->GetAsset(), asset);  // the holder keeps its cached asset
}

TEST_F(ResSystemTest, AFailedLoadIsDroppedAndItsCallbacksNeverRun) {
  auto request = res_->LoadAssetAsync<assets::TextAsset>("missing");
  bool called = false;
  request->AddCallback([&](LoadRequest&) { called = true; });
  request->Require(engine::SceneObject::Create("owner"));  // an owner does not save a bad load
  package_->Complete("missing");
  EXPECT_TRUE(request->IsBadLoadRequest());
  Pass();
  EXPECT_FALSE(Live("missing"));
  EXPECT_FALSE(called);
  EXPECT_EQ(request->GetAsset(), nullptr);
}

TEST_F(ResSystemTest, WrongTypeIsABadLoad) {
  package_->AddText("a");
  auto request = res_->LoadAssetAsync<assets::TemplateAsset>("a");
  package_->Complete("a");
  EXPECT_EQ(request->GetAsset(), nullptr);
  EXPECT_TRUE(request->IsBadLoadRequest());
}

TEST_F(ResSystemTest, PauseFreezesBothClocks) {
  package_->AddText("a");
  res_->LoadAssetAsync<assets::TextAsset>("a");
  package_->Complete("a");
  Ticks(30);  // 15 s
  Ticks(100000, 0.0f);
  EXPECT_FLOAT_EQ(res_->DetectTime(), 15.0f);
  EXPECT_FLOAT_EQ(res_->Runtime(), 15.0f);
  EXPECT_TRUE(res_->AddedRequests().Contains("a"));
}

TEST_F(ResSystemTest, UnloadClockRunsOverThreeHundredSecondsAndIsResetByNotices) {
  Ticks(600);  // exactly 300
  EXPECT_FLOAT_EQ(res_->Runtime(), 300.0f);
  Ticks(1);
  EXPECT_FLOAT_EQ(res_->Runtime(), 0.0f);
  Ticks(10);
  engine::App::RaiseLowMemory();
  EXPECT_FLOAT_EQ(res_->Runtime(), 0.0f);
  Ticks(10);
  auto routine = res_->LoadSceneAsync("level", engine::LoadMode::Additive, false, 100);
  EXPECT_FLOAT_EQ(res_->Runtime(), 0.0f);
  EXPECT_EQ(package_->sceneLoads, std::vector<std::string>{"level"});
  EXPECT_TRUE(res_->LiveRequests().Empty());  // scene loads make no request
  EXPECT_TRUE(res_->AddedRequests().Empty());
  res_->AutoUnload = false;
  Ticks(700);
  EXPECT_FLOAT_EQ(res_->Runtime(), 0.0f);
}

TEST_F(ResSystemTest, InstantiateRecordsTheCloneAsOwner) {
  package_->AddTemplate("panel");
  auto request = res_->LoadAssetAsync<assets::TemplateAsset>("panel");
  package_->Complete("panel");
  engine::SceneObject* parent = engine::SceneObject::Create("parent");
  auto* clone = res_->Instantiate<engine::SceneObject>(request, parent->Transform());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Parent(), parent);
  auto* placed = res_->Instantiate<engine::SceneObject>(request, engine::Vector3{1, 2, 3}, engine::Quaternion::Identity());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(request->_requires.size(), 2u);
  Pass();
  EXPECT_TRUE(Live("panel"));
  engine::DestroyImmediate(clone);
  engine::DestroyImmediate(placed);
  Pass();
  EXPECT_FALSE(Live("panel"));
}

TEST_F(ResSystemTest, InstantiateLogsANullParentAndAMissingAsset) {
  package_->AddTemplate("panel");
  auto request = res_->LoadAssetAsync<assets::TemplateAsset>("panel");
  package_->Complete("panel");
  auto* clone = res_->Instantiate<engine::SceneObject>(request, nullptr, false);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "bravaResSystem.Instantiate 0 parent==null"));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Parent(), nullptr);

  auto missing = res_->LoadAssetAsync<assets::TemplateAsset>("nothing");
  package_->Complete("nothing");
  EXPECT_EQ(res_->Instantiate<engine::SceneObject>(missing, clone->Transform()), nullptr);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "bravaResSystem.Instantiate 2 load name:nothing"));
  EXPECT_EQ(res_->Instantiate<engine::SceneObject>(missing), nullptr);  // the plain form is silent
}

TEST_F(ResSystemTest, DestroyEmptiesBothTables) {
  res_->LoadAssetAsync<assets::TextAsset>("a");
  Pass();
  res_->LoadAssetAsync<assets::TextAsset>("b");
  res_->Destroy();
  EXPECT_TRUE(res_->LiveRequests().Empty());
  EXPECT_TRUE(res_->AddedRequests().Empty());
}

TEST(AssetNameRuleTest, NameAndSuffixTable) {
  const std::set<std::string> valid = {"c.png", "b_d.png", "a_e.png"};
  AssetNameWithNameAndSuffix rule([&](const std::string& address) { return valid.contains(address); });
  struct Case {
    std::string name, address;
  } cases[] = {
      {"x/y/c.png", "c.png"},    // the file name itself
      {"d.png", "d.png"},        // one part: the file name, valid or not
      {"b/d.png", "b_d.png"},    // folder + file
      {"q/d.png", "q_d.png"},    // two parts: the joined name even when invalid
      {"a/z/e.png", "a_e.png"},  // grandparent folder + file
      {"a/z/f.png", "f.png"},    // nothing valid: the file name
      {"a\\b/d.png", "a\\b_d.png"},  // parts are cut at "/" only
  };
  for (const Case& c : cases) EXPECT_EQ(rule.GetAssetAddress(c.name), c.address) << c.name;
  EXPECT_EQ(AssetNameWithFullPath().GetAssetAddress("a/b/c"), "a/b/c");
}

}  // namespace
}  // namespace boot_test
