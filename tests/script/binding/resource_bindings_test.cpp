// The script-facing loader and its load request as scripts use them: the
// awaitable loads as promises settled in a later frame, callback loads and
// who owns them, templates instantiated from script, the request's members
// and fields, asset classes named by constructor or text, and a promise
// whose environment is gone before its load completes.
#include <memory>
#include <string>

#include "boot/core.h"
#include "boot/res_system.h"
#include "boot/resource_mgr.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "runtime/extensions/quorv_extention.h"
#include "script/binding/install.h"
#include "tests/boot/fake_package.h"
#include "tests/script/binding/binding_test_support.h"

namespace bindingtest {
namespace {

using AAHelper::ResourceMgr;
using GameFramework::Core;
using GameFramework::CoreSystem::IResSystem;
using GameFramework::CoreSystem::ResSystem;

class ResourceBindingsTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    Core::ResetForTests();
    ResourceMgr::ResetForTests();
    res_ = std::dynamic_pointer_cast<ResSystem>(Core::Interface()->GetSystem<IResSystem>());
    package_ = std::make_shared<boot_test::FakePackage>();
    res_->SetAssetLoader(package_);
    package_->AddText("main", "the bundle");
    package_->AddTemplate("ui/panel");
  }
  // The fixture's environment with the test's names, made on first use (a
  // test may need to make an environment of its own first: only one lives
  // at a time).
  std::string Run(const std::string& code) {
    if (!prelude_) {
      prelude_ = true;
      BindingTest::Run("globalThis.RM = CS.AAHelper.ResourceMgr; globalThis.LR = CS.GameFramework.CoreSystem.LoadRequest;"
                       "globalThis.got = [];");
    }
    return BindingTest::Run(code);
  }
  std::string ErrorOf(const std::string& code) {
    Run("");
    return BindingTest::ErrorOf(code);
  }
  void TearDown() override {
    BindingTest::TearDown();
    ResourceMgr::ResetForTests();
    engine::BuiltinResources::ResetForTests();
    res_.reset();
    Core::ResetForTests();
  }

  std::string Got() { return Run("got.join('|')"); }

  std::shared_ptr<ResSystem> res_;
  std::shared_ptr<boot_test::FakePackage> package_;

 private:
  bool prelude_ = false;
};

// Each awaitable form gives a promise that stays pending in the frame its
// load completes and settles with the host result in the next one.
TEST_F(ResourceBindingsTest, AwaitableLoadsSettleTheirPromisesInALaterFrame) {
  struct Case {
    const char* call;     // a promise-returning expression
    const char* address;  // completed by the package
    const char* settled;  // the result as the test's `then` writes it
  };
  const Case cases[] = {
      {"RM.LoadAssetAsync('main', CS.TextAsset)", "main", "LoadRequest main: the bundle"},
      {"RM.LoadAssetAsync('main', 'Asset')", "main", "LoadRequest main: the bundle"},
      {"RM.LoadAssetAsync('ui/panel', CS.SceneObject)", "ui/panel", "LoadRequest ui/panel: -"},
      {"RM.LoadAssetAsync('nowhere', CS.TextAsset)", "nowhere", "null"},
      {"RM.LoadTextAssetAsync_Tessar('main')", "main", "TextAsset the bundle"},
      {"RM.LoadTextAssetAsync_Tessar('ui/panel')", "ui/panel", "null"},
      {"RM.LoadFontAsync_Tessar('nowhere')", "nowhere", "null"},
      {"RM.InstantiatePrefabAsync('ui/panel')", "ui/panel", "SceneObject ui/panel at x 99999"},
      {"RM.InstantiatePrefabAsync('main')", "main", "null"},
  };
  Run(R"JS(
    globalThis.show = (v) => {
      if (v === null) return "null";
      if (v instanceof LR) {
        const asset = v.GetAsset();
        return "LoadRequest " + v.GetAssetName() + ": " + (asset instanceof CS.TextAsset ? asset.text : "-");
      }
      if (v instanceof CS.TextAsset) return "TextAsset " + v.text;
      if (v instanceof CS.SceneObject) return "SceneObject " + v.name + " at x " + v.transform.localPosition.x;
      return "? " + v;
    };
  )JS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Run(std::string("globalThis.settled = 'pending'; globalThis.p = ") + c.call +
        "; p.then((v) => { settled = show(v); }, (e) => { settled = 'rejected: ' + e.message; });");
    EXPECT_EQ(Run("String(p instanceof Promise)"), "true");
    package_->Complete(c.address);
    EXPECT_EQ(Run("settled"), "pending");
    Frame();
    EXPECT_EQ(Run("settled"), c.settled);
  }
}

// A load that fails inside the loader rejects the awaiting script with that
// error; it never throws at the call or leaves the promise pending.
TEST_F(ResourceBindingsTest, AwaitableLoadsThatFailRejectWithTheError) {
  struct BrokenPackage : boot_test::FakePackage {
    std::shared_ptr<assets::AssetHandle> LoadAssetAsync(const std::string& address, const assets::AssetClass& type,
                                                        uint32_t priority) override {
      if (address == "broken") throw std::runtime_error("the package index is damaged");
      return FakePackage::LoadAssetAsync(address, type, priority);
    }
  };
  res_->SetAssetLoader(std::make_shared<BrokenPackage>());
  const char* calls[] = {
      "RM.LoadAssetAsync('broken', CS.TextAsset)", "RM.LoadTextAssetAsync_Tessar('broken')",
      "RM.LoadAniCurveAsync_Tessar('broken')",     "RM.LoadFontAsync_Tessar('broken')",
      "RM.InstantiatePrefabAsync('broken')",
  };
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    Run(std::string("globalThis.settled = 'pending'; globalThis.p = ") + call +
        "; p.then(() => { settled = 'resolved'; }, (e) => { settled = 'rejected: ' + e.message; });");
    EXPECT_EQ(Run("String(p instanceof Promise)"), "true");
    Frame();
    EXPECT_EQ(Run("settled"), "rejected: the package index is damaged");
  }
}

// The callback load records its owner when the load completes and calls back
// at once for a load that has completed already.
TEST_F(ResourceBindingsTest, CallbackLoadsRecordTheOwnerAndCallBackWithTheAsset) {
  Run(R"JS(
    globalThis.owner = new CS.SceneObject("owner");
    RM.LoadAssetAsync("main", owner, (asset) => got.push("first " + asset.text));
    RM.LoadAssetAsync("nowhere", null, (asset) => got.push("missing " + asset));
  )JS");
  EXPECT_EQ(Got(), "");
  package_->CompleteAll();
  EXPECT_EQ(Got(), "first the bundle|missing null");
  Run("RM.LoadAssetAsync('main', null, (asset) => got.push('again ' + asset.kind));");
  EXPECT_EQ(Got(), "first the bundle|missing null|again text");

  auto request = res_->TryGetValue("main");
  ASSERT_NE(request, nullptr);
  ASSERT_EQ(request->_requires.size(), 1u);
  EXPECT_EQ(request->_requires[0].Target(), engine::Scenes::FindFirstActive("owner"));

  // The typed text load calls back only with an asset.
  Run("RM.LoadTextAssetAsync('main', null, (t) => got.push('text ' + t.length));"
      "RM.LoadTextAssetAsync('nowhere2', null, (t) => got.push('never'));");
  package_->CompleteAll();
  EXPECT_EQ(Run("got.slice(3).join('|')"), "text 10");
}

TEST_F(ResourceBindingsTest, RequestLoadsGiveTheRequestOrNull) {
  Run(R"JS(
    RM.LoadAssetRequest("ui/panel", (r) => got.push("template " + (r && r.GetAssetName())));
    RM.LoadAssetRequest("main", CS.TextAsset, (r) => got.push("text " + (r && r.GetAsset().text)));
    RM.LoadAssetRequest("main2", "TextAsset", (r) => got.push("missing " + r));
  )JS");
  package_->CompleteAll();
  EXPECT_EQ(Got(), "template ui/panel|text the bundle|missing null");
}

// Every form makes an instance that owns the template's request.
TEST_F(ResourceBindingsTest, InstantiateFormsMakeInstancesThatOwnTheTemplate) {
  Run(R"JS(
    RM.LoadAssetRequest("ui/panel", (r) => { globalThis.req = r; });
    globalThis.parent = new CS.SceneObject("parent");
  )JS");
  package_->CompleteAll();
  ASSERT_EQ(Run("String(req instanceof LR)"), "true");
  Run(R"JS(
    const forms = [
      ["origin", () => RM.Instantiate(req)],
      ["under parent", () => RM.Instantiate(req, parent.transform)],
      ["keeping world", () => RM.Instantiate(req, parent.transform, true)],
      ["placed", () => RM.Instantiate(req, new CS.Vector3(1, 2, 3), CS.Quaternion.identity, null)],
    ];
    for (const [label, make] of forms) {
      const made = make();
      const up = made.transform.parent;
      got.push(label + ": " + made.name + " under " + (up ? up.sceneObject.name : "none"));
    }
    got.push("owners " + req._requires.length);
  )JS");
  EXPECT_EQ(Got(),
            "origin: ui/panel under none|under parent: ui/panel under parent|keeping world: ui/panel under parent|"
            "placed: ui/panel under none|owners 4");
  EXPECT_EQ(Run("String(RM.Instantiate(null))"), "null");

  // An instance handed back is destroyed; null is ignored.
  Run("const doomed = RM.Instantiate(req); doomed.name = 'doomed'; RM.DestroyInstantiatePrefab(doomed);"
      "RM.DestroyInstantiatePrefab(null);");
  Frame();
  EXPECT_EQ(Run("String(CS.SceneObject.Find('doomed'))"), "null");
}

// The loader installs its releaser at start-up: the utility library's child
// clearing hands instantiated templates back through it.
TEST_F(ResourceBindingsTest, ClearAllChildrenReleasesInstancesThroughTheLoader) {
  ASSERT_TRUE(QuorvExtention::HasPrefabReleaser());
  Run(R"JS(
    RM.LoadAssetRequest("ui/panel", (r) => { globalThis.req = r; });
    globalThis.parent = new CS.SceneObject("parent");
  )JS");
  package_->CompleteAll();
  EXPECT_EQ(Run("RM.Instantiate(req, parent.transform); RM.Instantiate(req, parent.transform);"
                "CS.QuorvExtention.ClearAllChildren(parent.transform); parent.transform.childCount"),
            "2");
  Frame();
  EXPECT_EQ(Run("parent.transform.childCount"), "0");
}

TEST_F(ResourceBindingsTest, LoadRequestMembersAndFieldsFromScript) {
  Run(R"JS(
    const r = new LR("made", null);
    const owner = new CS.SceneObject("keeper");
    const cb = (req) => got.push("called with the same request: " + (req === r));
    got.push(r.GetAssetName(), r.HasCallback(), r.IsBadLoadRequest(), r.IsUnused(0));
    r.AddCallback(cb);
    got.push(r.HasCallback(), r.callbackList.length, r.callbackList[0] === cb);
    r.Invoke();
    got.push(r.HasCallback());
    r.callbackList = [cb, cb];
    r.Invoke();
    r.Require(owner); r.Require(owner); r.Require(null);
    got.push("owners " + r._requires.length, r.IsUnused(0));
    r.Dequire(owner);
    got.push("owners " + r._requires.length);
    r._requires = [owner];
    got.push("written " + r._requires.length, r.IsUnused(0));
    const kept = r._requires;
    r._requires = [];
    r._requires = kept;
    got.push("restored " + r._requires.length);
    CS.SceneObject.Destroy(owner);
    globalThis.r = r;
    const withCallback = new LR("cb", null, cb);
    got.push("ctor callback " + withCallback.HasCallback(), String(r.AssetOpHandle), String(r.GetAsset()));
    r.LoadImmediate(); r.Release();
  )JS");
  EXPECT_EQ(Got(),
            "made|false|true|true|true|1|true|called with the same request: true|false|"
            "called with the same request: true|called with the same request: true|owners 1|false|owners 0|"
            "written 1|false|restored 1|ctor callback true|null|null");
  Frame();  // the owner is destroyed at the end of the frame
  EXPECT_EQ(Run("String(r.IsUnused(0)) + ' ' + r._requires.length"), "true 0");
}

TEST_F(ResourceBindingsTest, BadArgumentsAreRefusedWithTheMembersName) {
  struct Case {
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {"RM.LoadAssetAsync('main', 'NoSuchClass')", "invalid arguments to LoadAssetAsync"},
      {"RM.LoadAssetAsync('main', CS.Vector3)", "invalid arguments to LoadAssetAsync"},
      {"RM.LoadAssetAsync(null, CS.TextAsset)", "invalid arguments to LoadAssetAsync"},
      {"RM.LoadAssetAsync('main', null, () => {}, 1)", "invalid arguments to LoadAssetAsync"},
      {"RM.Instantiate(1)", "invalid arguments to Instantiate"},
      {"RM.SetSpriteAsync(null, 'x', null, false, 1)", "invalid arguments to SetSpriteAsync"},
      {"new LR('x')", "invalid arguments to LoadRequest"},
      {"new LR('x', null).AddCallback(3)", "invalid arguments to AddCallback"},
      {"new LR('x', null)._requires = [3]", "invalid arguments to _requires"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(ErrorOf(c.code).find(c.message), std::string::npos) << c.code << ": " << ErrorOf(c.code);
  }
}

TEST_F(ResourceBindingsTest, BuiltInTextAndSetters) {
  engine::BuiltinResources::Add("greeting", R"({"hello": "world"})");
  EXPECT_EQ(Run("RM.Resource_LoadText('greeting')"), R"({"hello": "world"})");
  EXPECT_EQ(Run("JSON.stringify(RM.Resource_LoadText('absent'))"), "\"\"");
  // Setters do nothing for a missing target or an empty name.
  EXPECT_EQ(Run("String(RM.SetSpriteAsync(null, 'coin', null, false)) + RM.SetTextureAsync(null, '', null, true)"),
            "undefinedundefined");
  EXPECT_TRUE(package_->loads.empty());
  EXPECT_EQ(Run("String(new RM() instanceof RM)"), "true");
}

// A promise whose environment is disposed before its load completes is
// dropped; the completion and the frame after it touch nothing of the gone
// environment.
TEST_F(ResourceBindingsTest, PromiseOfADisposedEnvironmentIsDropped) {
  {
    js::ScriptEngine other(loader, js::EngineOptions{.inspectorPort = -1});
    binding::InstallAll(other);
    other.Eval("CS.AAHelper.ResourceMgr.LoadTextAssetAsync_Tessar('main').then((t) => t.text);", "gone");
  }
  package_->CompleteAll();
  Frames(2);
  EXPECT_EQ(Run("typeof RM"), "function");
}

}  // namespace
}  // namespace bindingtest
