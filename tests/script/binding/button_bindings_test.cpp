// The buttons as scripts use them: ButtonEx's click event, grey mode and
// builders, a long press driven by injected pointer input on a fixed clock,
// and the selectable state of the engine's button.
#include <string>

#include "platform/engine/render/screen.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_input.h"
#include "platform/engine/ui/ui_rect.h"
#include "platform/engine/engine_components.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/ui/event_dispatch.h"
#include "script/components/authored_fields.h"
#include "script/js_call.h"
#include "tests/script/binding/binding_test_support.h"
#include "ui/ui_components.h"

namespace bindingtest {
namespace {

using engine::SceneObject;
using engine::UIRect;

constexpr double kStep = 1.0 / 64;

class ButtonBindingsTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    ui::RegisterComponents();
    engine::Screen::SetSize(800, 600);
    SceneObject* canvas = SceneObject::Create<UIRect>("canvas");
    canvas->Add<engine::Canvas>();
    canvas->Add<engine::UIRaycaster>();
    SceneObject::Create("events")->Add<engine::EventSystem>();
    SceneObject* hold = SceneObject::Create<UIRect>("hold", canvas);
    UIRect::Of(hold)->SetSizeDelta({200, 100});
    hold->Add<engine::Image>();
    Run("globalThis.got = []; globalThis.find = (n) => CS.SceneObject.Find(n);");
  }
  void Pointer(engine::PointerAction action) {
    engine::PointerInput::Inject({0, action, {400, 300}});
    Frame(kStep);
  }
};

TEST_F(ButtonBindingsTest, ButtonExClicksGreysAndBuilds) {
  EXPECT_EQ(Run(R"(
    const o = find('hold'), b = o.AddComponent(CS.ButtonEx);
    b.targetGraphic = o.GetComponent(CS.Image);
    b.onClick.AddListener(() => got.push('click'));
    b.OnPointerClick(null);
    b.interactable = false;
    b.OnPointerClick(null);
    b.OnSubmit(null);
    b.interactable = true;
    b.onImageGrayChange = (gray, m) => got.push('grey ' + gray + ' ' + m);
    b.IsImageGray = true;
    const label = CS.ButtonEx.CreateUIText('label', 'go', o);
    CS.ButtonEx.CopyString('code-1');
    [got.join(), b.IsImageGray, b.currentSelectionState, label.GetComponent(CS.Text).text,
     label.transform.parent === o.transform, CS.ButtonEx.GetOrCreateCanvasGameObject()].join('|')
  )"),
            "click,grey true null|true|0|go|true|");
  // Replacing the click event with another's listeners, then with nothing.
  EXPECT_EQ(Run(R"(
    const other = find('canvas').AddComponent(CS.ButtonEx);
    other.onClick.AddListener(() => got.push('other'));
    got = [];
    b.onClick = other.onClick;
    b.OnPointerClick(null);
    b.onClick = null;
    b.OnPointerClick(null);
    got.join()
  )"),
            "other");
  // Grey mode without an image is an error to the script.
  EXPECT_NE(ErrorOf("b.targetGraphic = find('hold').AddComponent(CS.Text); b.IsImageGray = false"), "");
}

TEST_F(ButtonBindingsTest, ALongPressFromInjectedInput) {
  Run(R"(
    globalThis.lp = find('hold').AddComponent(CS.ButtonLongPress);
    lp.pressDurationTime = 0.5;
    for (const name of ['onClick', 'onPressStart', 'onPress', 'onPressEnd'])
      lp[name].AddListener(() => got.push(name + (lp.IsPress ? '+' : '-')));
  )");
  Frame(kStep);
  Pointer(engine::PointerAction::Down);
  Pointer(engine::PointerAction::Up);
  EXPECT_EQ(Run("got.join()"), "onClick-");
  Run("got = []");
  Pointer(engine::PointerAction::Down);
  for (int i = 0; i < 36; ++i) Frame(kStep);  // past 0.5 s, before the first repeat
  EXPECT_EQ(Run("lp.IsPress"), "true");
  Pointer(engine::PointerAction::Up);
  EXPECT_EQ(Run("got.join()"), "onPressStart+,onPress+,onPressEnd+");
  // A script ending the press reports it; a stop does not.
  Run("got = []");
  Pointer(engine::PointerAction::Down);
  for (int i = 0; i < 36; ++i) Frame(kStep);
  Run("lp.EndPress(); lp.StopPress(); lp.onPress = null");
  EXPECT_EQ(Run("[got.join(), lp.IsPress, lp.onPress.GetPersistentEventCount()].join('|')"),
            "onPressStart+,onPress+,onPressEnd+|false|0");
}

// A described click sound: the ButtonEx's authored listener plays it, and so
// does the sound component's own click handler, through the scripts' player.
TEST_F(ButtonBindingsTest, AnAuthoredListenerPlaysTheButtonSound) {
  engine::RegisterEngineComponents();
  script::RegisterScriptComponents();
  auto t = engine::Template::FromJson(R"({"name": "buy", "rect": {}, "components": [
      {"type": "Image"}, {"type": "UIButtonAudio", "audioName": "coin"},
      {"type": "ButtonEx", "targetGraphic": {"component": ""},
       "m_OnClick": [{"target": {"component": "", "type": "UIButtonAudio"}, "method": "Play"}]}]})");
  ASSERT_TRUE(t.has_value());
  SceneObject* buy = t->Clone();
  ASSERT_NE(buy, nullptr);
  Run("CS.JSCall.PlayAudioMethod = (name) => got.push(name);");
  engine::PointerEvent click;
  engine::EventDispatch::Run(buy, engine::EventTriggerType::PointerClick, click);
  EXPECT_EQ(Run("[got.join(), find('buy').GetComponent(CS.ButtonEx).onClick.GetPersistentEventCount()].join('|')"),
            "coin,coin|1");
  JSCall::PlayAudioMethod = {};
}

}  // namespace
}  // namespace bindingtest
