// The loading panel from scripts: its parts read and written, the framework
// root it talks to, and a finish callback of the scripts' own that the
// closing bar calls.
#include "boot/core.h"
#include "boot/framework_events.h"
#include "platform/engine/builtin_resources.h"
#include "tests/boot/loading_panel_fixture.h"
#include "tests/script/binding/binding_test_support.h"

namespace bindingtest {
namespace {

using GameFramework::Core;

// Builds a loading panel on the host side, lets scripts read and replace its parts, then sends the
// game-start event and runs frames until the bar closes. The finish callback is a script function,
// so the test follows control from a host event through the panel and back into script. The core
// is reset before and after, and the built-in resources go after the engine.
class LoadingPanelBindingTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    Core::ResetForTests();
    loading_panel_test::AddBuiltins();
  }
  void TearDown() override {
    BindingTest::TearDown();
    engine::BuiltinResources::ResetForTests();
    Core::ResetForTests();
  }
};

TEST_F(LoadingPanelBindingTest, ScriptsReachThePartsAndSetTheFinishCallback) {
  // The language is set before the panel is built, because the panel takes its texts by language:
  // the 2 in title 2, sure 2 and quit 2 is the number of English.
  LanguageManager::GetInstance()->curLanguage = LanguageIndex::English;
  loading_panel_test::PanelParts p = loading_panel_test::BuildPanel();
  Frame();
  EXPECT_EQ(Run(R"JS(
    globalThis.panel = CS.SceneObject.Find("LoadingPanel").GetComponent("Panel_LoadingHotupdate");
    [panel.txtTitle.text, panel.txtStart.text, panel.txtExit.text, panel.LogoInfos.length,
     panel.LogoInfos[2].activeSelf, panel.FontList.map((f) => f.name).join("|"),
     panel.ProgressFront.fillAmount, panel.panel_hotUpdateConfirm.sceneObject.activeSelf,
     panel.btnStart.onClick.GetPersistentEventCount(), panel.GetArchitecture() !== null,
     panel.onFinish].join(",")
  )JS"),
            "title 2,sure 2,quit 2,3,true,font 0|font 1|font 2,1,false,0,true,");
  // The same function object must come back from onFinish. A null part joins as nothing, which is
  // why the expected text ends in a comma.
  EXPECT_EQ(Run(R"JS(
    globalThis.finished = 0;
    const onFinish = () => { finished++; panel.sceneObject.SetActive(false); };
    panel.onFinish = onFinish;
    panel.FontList = [panel.FontList[2]];
    panel.txtUID = null;
    [panel.onFinish === onFinish, panel.FontList.length, panel.txtUID].join(",")
  )JS"),
            "true,1,");
  EXPECT_EQ(p.panel->FontList.size(), 1u);
  EXPECT_EQ(p.panel->txtUID.Get(), nullptr);

  Core::Interface()->SendEvent(GameFramework::CoreSystem::GameStart{});
  // 100 steps of 1/64 second make about 1.56 seconds, enough for the bar to fill and close. The
  // callback must have run once by then, and it is the callback that hides the root.
  Frames(100, 1.0 / 64);
  EXPECT_EQ(Run("[finished, panel.LoadingText.text, panel.ProgressFront.fillAmount].join(',')"), "1,scene,1");
  EXPECT_FALSE(p.root->ActiveSelf());
  EXPECT_NE(ErrorOf("new CS.Panel_LoadingHotupdate()"), "");
}

}  // namespace
}  // namespace bindingtest
