// The scroll views, input fields, video players and the widgets built on
// them, as scripts use them.
#include <string>

#include "platform/engine/input/input.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/ui_rect.h"
#include "scene/scene_components.h"
#include "tests/script/binding/binding_test_support.h"
#include "ui/ui_components.h"

namespace bindingtest {
namespace {

using engine::SceneObject;
using engine::UIRect;

class ScrollWidgetsTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    ui::RegisterComponents();
    scene::RegisterComponents();
    Run("globalThis.got = []; globalThis.find = (n) => CS.SceneObject.Find(n);");
  }
  static UIRect* Rect(const std::string& name, SceneObject* parent, engine::Vector2 size) {
    UIRect* r = UIRect::Of(SceneObject::Create<UIRect>(name, parent));
    r->SetSizeDelta(size);
    return r;
  }
};

TEST_F(ScrollWidgetsTest, ScriptsScrollAndHearTheValueChange) {
  UIRect* view = Rect("view", nullptr, {200, 300});
  UIRect* content = Rect("content", view->GetSceneObject(), {0, 900});
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0, 1});
  content->SetAnchoredPosition({0, 0});
  view->GetSceneObject()->Add<engine::ScrollRect>()->content = content;
  Frame();
  EXPECT_EQ(Run("const s = find('view').GetComponent('ScrollRect');"
                " s.onValueChanged.AddListener((v) => got.push(v.y.toFixed(2)));"
                " s.horizontal = false; s.movementType = 2;"
                " s.verticalNormalizedPosition = 0.5;"
                " [s.verticalNormalizedPosition, s.horizontalNormalizedPosition, s.content.sceneObject.name].join()"),
            "0.5,0,content");
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);
  Frame();
  EXPECT_EQ(Run("got.join()"), "0.50");
  EXPECT_NE(ErrorOf("s.movementType = 7").find("movementType"), std::string::npos);
}

TEST_F(ScrollWidgetsTest, ScriptsFillAndHearInputFields) {
  SceneObject* o = SceneObject::Create<UIRect>("name");
  auto* field = o->Add<engine::InputField>();
  field->textComponent = SceneObject::Create<UIRect>("label", o)->Add<engine::Text>();
  EXPECT_EQ(Run("const f = find('name').GetComponent('InputField');"
                " f.onSubmit.AddListener((v) => got.push('submit ' + v));"
                " f.onValueChanged.AddListener((v) => got.push('value ' + v));"
                " f.text = 'Ann'; f.ActivateInputField();"
                " [f.text, f.isFocused, f.caretPosition, f.textComponent.text].join()"),
            "Ann,true,3,Ann");
  engine::Input::SetKey("Return", true);
  Frame();
  EXPECT_EQ(Run("[got.join('|'), f.isFocused].join()"), "value Ann|submit Ann,false");
}

TEST_F(ScrollWidgetsTest, ScriptsAddAndRunAVideoPlayer) {
  SceneObject::Create("screen");
  EXPECT_EQ(Run("const v = find('screen').AddComponent('VideoPlayer');"
                " const before = v.texture; v.url = '/v/intro.mp4'; v.Play();"
                " const playing = [v.isPlaying, v.texture !== null]; v.Pause(); const paused = v.isPaused; v.Stop();"
                " [before, playing, paused, v.texture, v.url].join()"),
            ",true,true,true,,/v/intro.mp4");
}

}  // namespace
}  // namespace bindingtest
