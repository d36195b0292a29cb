// The scroll views, input fields, video players and the widgets built on
// them, as scripts use them.
#include <string>

#include "platform/engine/component_registry.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/ui_rect.h"
#include "scene/scene_components.h"
#include "tests/script/binding/binding_test_support.h"
#include "ui/click_through.h"
#include "ui/scratch_card_ui.h"
#include "ui/guide/not_click_check.h"
#include "ui/ui_components.h"
#include "ui/widgets/input_field_listener.h"
#include "ui/widgets/number_text_component.h"
#include "ui/widgets/state_control_active.h"
#include "ui/widgets/ui_follow_3d.h"
#include "ui/widgets/video_player_controller.h"

namespace bindingtest {
namespace {

using engine::SceneObject;
using engine::UIRect;

// Each test builds its objects in C++ and then drives them through Run, which evaluates script
// text and gives back the last value as a string. Listeners push what they hear onto the global
// got array, and a later Run or C++ check reads it. A const declared in one Run stays visible to
// later Runs of the same test, so their order matters and a name can't be declared twice.
class ScrollWidgetsTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    ui::RegisterComponents();
    scene::RegisterComponents();
    // Both names go on globalThis so that listeners and later Runs share them. find looks the
    // object up when called, so the C++ side must have created it by then.
    Run("globalThis.got = []; globalThis.find = (n) => CS.SceneObject.Find(n);");
  }
  // The size is a delta: for a rect whose anchors stretch, it is added to the span between the
  // anchors. Callers that change the anchors afterwards must pick the size with that in mind.
  static UIRect* Rect(const std::string& name, SceneObject* parent, engine::Vector2 size) {
    UIRect* r = UIRect::Of(SceneObject::Create<UIRect>(name, parent));
    r->SetSizeDelta(size);
    return r;
  }
};

TEST_F(ScrollWidgetsTest, ScriptsScrollAndHearTheValueChange) {
  UIRect* view = Rect("view", nullptr, {200, 300});
  UIRect* content = Rect("content", view->GetSceneObject(), {0, 900});
  // Anchored to the whole top edge, the content is 200 + 0 wide and 900 high. With the top left
  // pivot at zero, its top lies on the view's top, which is the unscrolled position.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0, 1});
  content->SetAnchoredPosition({0, 0});
  view->GetSceneObject()->Add<engine::ScrollRect>()->content = content;
  Frame();
  // The listener is added before the position is set, or the change would go unheard. The content
  // is exactly as wide as the view, so there is nothing to scroll sideways and the horizontal
  // position reads 0.
  EXPECT_EQ(Run("const s = find('view').GetComponent('ScrollRect');"
                " s.onValueChanged.AddListener((v) => got.push(v.y.toFixed(2)));"
                " s.horizontal = false; s.movementType = 2;"
                " s.verticalNormalizedPosition = 0.5;"
                " [s.verticalNormalizedPosition, s.horizontalNormalizedPosition, s.content.sceneObject.name].join()"),
            "0.5,0,content");
  // The content is 900 high in a view of 300, so 600 are hidden. A normalized position of 0.5
  // moves it by half of that, 300.
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);
  Frame();
  // One entry, though a frame has passed since the assignment: the change is reported once and not
  // repeated by the frame.
  EXPECT_EQ(Run("got.join()"), "0.50");
  // 2 was accepted above, while a value outside the enum is an error that names the property.
  EXPECT_NE(ErrorOf("s.movementType = 7").find("movementType"), std::string::npos);
}

TEST_F(ScrollWidgetsTest, ScriptsFillAndHearInputFields) {
  SceneObject* o = SceneObject::Create<UIRect>("name");
  auto* field = o->Add<engine::InputField>();
  field->textComponent = SceneObject::Create<UIRect>("label", o)->Add<engine::Text>();
  // Listeners come first so that the assignment itself is recorded. The label shows the new text
  // without a frame in between, and activation puts the caret after the third letter of Ann.
  EXPECT_EQ(Run("const f = find('name').GetComponent('InputField');"
                " f.onSubmit.AddListener((v) => got.push('submit ' + v));"
                " f.onValueChanged.AddListener((v) => got.push('value ' + v));"
                " f.text = 'Ann'; f.ActivateInputField();"
                " [f.text, f.isFocused, f.caretPosition, f.textComponent.text].join()"),
            "Ann,true,3,Ann");
  // The key is only set here; the field reacts to it in the next frame. Submitting then passes on
  // the current text and takes the focus away.
  engine::Input::SetKey("Return", true);
  Frame();
  EXPECT_EQ(Run("[got.join('|'), f.isFocused].join()"), "value Ann|submit Ann,false");
}

TEST_F(ScrollWidgetsTest, ScriptsAddAndRunAVideoPlayer) {
  SceneObject::Create("screen");
  // Null joins as an empty string and the nested array is flattened. The result therefore reads:
  // no texture before Play, playing with a texture, paused, no texture after Stop, and a url that
  // survives Stop.
  EXPECT_EQ(Run("const v = find('screen').AddComponent('VideoPlayer');"
                " const before = v.texture; v.url = '/v/intro.mp4'; v.Play();"
                " const playing = [v.isPlaying, v.texture !== null]; v.Pause(); const paused = v.isPaused; v.Stop();"
                " [before, playing, paused, v.texture, v.url].join()"),
            ",true,true,true,,/v/intro.mp4");
}

// A view of 300 x 300 on a scroll view, with a 100 x 100 cell template.
SceneObject* CircularView(const char* kind) {
  UIRect* view = UIRect::Of(SceneObject::Create<UIRect>("view"));
  view->SetSizeDelta({300, 300});
  UIRect* content = UIRect::Of(SceneObject::Create<UIRect>("content", view->GetSceneObject()));
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0, 1});
  // No size is set on the cell, so its 100 x 100 is what a new rect starts with. The item counts
  // expected below depend on it.
  UIRect* cell = UIRect::Of(SceneObject::Create<UIRect>("cell", content->GetSceneObject()));
  cell->SetAnchors({0, 1}, {0, 1});
  UIRect* header = UIRect::Of(SceneObject::Create<UIRect>("Button", content->GetSceneObject()));
  header->SetAnchors({0, 1}, {0, 1});
  header->SetSizeDelta({300, 40});
  view->GetSceneObject()->Add<engine::ScrollRect>()->content = content;
  // The component is added by its registered name, so one layout serves both kinds of view. The
  // scroll rect already has its content at this point.
  engine::ComponentRegistry::Add(*view->GetSceneObject(), kind);
  return view->GetSceneObject();
}

TEST_F(ScrollWidgetsTest, ScriptsFillACircularViewAndPageIt) {
  CircularView("CircularScrollView.FlipPageCircularScrollView");
  // The script reaches the flip page view through its base type. Cell names count from 0 and the
  // callback's index from 1. With no spacing, cells start at 0, 100, 200 and 300; the fourth sits
  // right on the edge of the 300 view and is still filled, while the fifth at 400 is not.
  EXPECT_EQ(Run("const v = find('view').GetComponent('CircularScrollView.UICircularScrollView');"
                " v.m_Direction = 0; v.m_Spacing = 0;"
                " v.Init((cell, i) => got.push(cell.name + '>' + i));"
                " v.ShowList(5); got.join()"),
            "0>1,1>2,2>3,3>4");
  // The template was created as "cell" but now reads "0", the name of the first item. Code that
  // looks for it by its old name after ShowList won't find it.
  EXPECT_EQ(Run("v.SetToPageIndex(2); [v.m_Row, v.m_Direction, v.m_CellGameObject.name].join()"), "1,0,0");
  // The callback's indices start at 1, so 0 is refused, and five items have no page 9. Both errors
  // name the method that was called.
  EXPECT_NE(ErrorOf("v.UpdateCell(0)").find("UpdateCell"), std::string::npos);
  EXPECT_NE(ErrorOf("v.SetToPageIndex(9)").find("SetToPageIndex"), std::string::npos);
}

TEST_F(ScrollWidgetsTest, ScriptsOpenAndCloseGroupsThroughTheBaseType) {
  CircularView("CircularScrollView.ExpandCircularScrollView");
  // The list is refused until Init has run, and the message says so. Init(null) below is enough to
  // meet this, since the callback may be left out.
  EXPECT_NE(ErrorOf("find('view').GetComponent('CircularScrollView.UICircularScrollView').ShowList('2|1')")
                .find("Init"),
            std::string::npos);
  // '2|1' means two groups, with two cells and one cell. names skips inactive children and sorts
  // the rest, so neither hidden objects nor child order affect the check. Clicking header 0 adds
  // 0-0 and 0-1, while group 1 stays closed.
  EXPECT_EQ(Run("const g = find('view').GetComponent('CircularScrollView.UICircularScrollView');"
                " g.m_Direction = 1; g.Init(null); g.ShowList('2|1');"
                " const names = () => { const c = find('content'); const out = [];"
                "   for (let i = 0; i < c.transform.childCount; i++) { const o = c.transform.GetChild(i).sceneObject;"
                "     if (o.activeSelf) out.push(o.name); } return out.sort().join(); };"
                " const open = names(); g.OnClickExpand(find('content').transform.Find('0').sceneObject);"
                " [open, names()].join(' / ')"),
            "0,1 / 0,0-0,0-1,1");  // groups start closed (m_IsExpand false)
  // Text that isn't a number is refused as a cell count.
  EXPECT_NE(ErrorOf("g.ShowList('a|b')").find("cell count"), std::string::npos);
}

TEST_F(ScrollWidgetsTest, ScriptsScratchACardAndReadTheGrid) {
  SceneObject* o = SceneObject::Create<UIRect>("card");
  UIRect::Of(o)->SetSizeDelta({100, 100});
  o->Add<engine::RawImage>();
  o->Add<ScratchCardUI>()->scratchTexture = engine::Texture2D::Create(8, 8, "cover");
  Frame();
  EXPECT_EQ(Run("const c = find('card').GetComponent('ScratchCardUI');"
                " c.brushSize = 100; c.scratchThreshold = 0.4;"
                " [c.GridErasureRatios.length, c.GridErasureRatios[0], c.scratchTexture.name, c.scratchThreshold.toFixed(1)].join()"),
            "16,0,cover,0.4");
  // The brush size equals the card's side of 100, so a single stroke is enough to bring ratio 5 to
  // a full 1. UpdateGrid has to follow the stroke, because the script reads the grid's ratios.
  o->Get<ScratchCardUI>()->Brush({0, 0});
  o->Get<ScratchCardUI>()->UpdateGrid();
  EXPECT_EQ(Run("c.GridErasureRatios[5]"), "1");
  // The reset shows in the ratios at once, without another frame.
  EXPECT_EQ(Run("c.ResetScratchCard(); c.GridErasureRatios[5]"), "0");
}

TEST_F(ScrollWidgetsTest, ScriptsSetTheClickProbe) {
  SceneObject::Create<UIRect>("probe")->Add<ClickThrough>();
  // With nothing further to hit, the next object is null and joins as an empty string. The handler
  // reads back as a function but is not called here.
  EXPECT_EQ(Run("const p = find('probe').GetComponent('ClickThrough');"
                " p.OnCheckEvent = (type, selected) => got.push(type); [p.GetNextRaycastObj(), typeof p.OnCheckEvent].join()"),
            ",function");
}

TEST_F(ScrollWidgetsTest, ScriptsUseTheOlderResourceFacade) {
  // The Ref can tell later whether the object still exists, which a plain pointer could not.
  engine::Ref<SceneObject> coin(SceneObject::Create("coin"));
  // DestroyByCache stores the object under the key 'Coin', and Instantiate with that key hands the
  // same object back, still named coin. Destroy takes an array so that it can empty the caller's
  // slot, hence the blank for box[0]. The load callback has not run by the end.
  EXPECT_EQ(Run("const R = CS.ResMgr; let called = false;"
                " const id = R.LoadAsync('coin.prefab', null, () => { called = true; });"
                " R.DestroyByCache(find('coin'), 'Coin');"
                " const back = R.Instantiate('Coin', null); const box = [back]; R.Destroy(box, true);"
                " const cancel = [id]; R.Cancel(cancel); R.Cancel(3); R.Init(); R.Update(); R.PrintLog();"
                " [id, back.name, box[0], R.Load('coin.prefab'), R.IsAssetExist('coin'), R.Instantiate('Coin', null), called].join()"),
            "0,coin,,,false,,false");
  // A frame passes so that a delayed destruction would have happened before the check.
  Frame();
  EXPECT_TRUE(coin);  // cached: still alive
}

TEST_F(ScrollWidgetsTest, ScriptsClickThroughTheGuideBlocker) {
  engine::Screen::SetSize(800, 600);
  SceneObject* canvas = SceneObject::Create<UIRect>("canvas");
  canvas->Add<engine::Canvas>();
  canvas->Add<engine::UIRaycaster>();
  SceneObject::Create("events")->Add<engine::EventSystem>();
  // Both objects sit at the centre of the 800 x 600 screen, so one point hits both. The later
  // child is drawn and hit first, which puts the blocker over the button.
  auto hittable = [canvas](const char* name) {
    SceneObject* o = SceneObject::Create<UIRect>(name, canvas);
    UIRect::Of(o)->SetPosition({400, 300, 0});
    o->Add<engine::Image>();
    return o;
  };
  hittable("start")->Add<engine::Button>();
  hittable("Panel_Guide_InputBlock");
  // The first callback gets an empty name, logged as '?', and answers false. The next gets 'start'
  // with through set and answers true, after which the button's own listener runs.
  EXPECT_EQ(Run("const b = find('start').GetComponent('Button'); b.onClick.AddListener(() => got.push('clicked'));"
                " CS.Mgrs.VirtualMouse.SendClickEvent(400, 300,"
                "   (e, name, through) => { got.push(name || '?'); return through ? name === 'start' : false; },"
                "   (e) => e.position.x === 400);"
                " got.join()"),
            "?,start,clicked");
  SceneObject::Create<UIRect>("popup", canvas)->Add<NotClickCheck>();
  // The point (1, 1) is in a corner of the screen, away from the popup. The handler is assigned
  // but its 'outside' never enters the checks.
  EXPECT_EQ(Run("const n = find('popup').GetComponent('NotClickCheck'); n.jsNotClicked = () => got.push('outside');"
                " [n.IsPointerOverGameObject(new CS.Vector2(1, 1)), n.IncludeGos.length].join()"),
            "false,0");
}

TEST_F(ScrollWidgetsTest, ScriptsDriveTheSmallWidgets) {
  SceneObject::Create<UIRect>("coins")->Add<NumberTextComponent>();
  SceneObject::Create("states")->Add<StateControlActive>();
  SceneObject::Create<UIRect>("plate")->Add<UIFollow3D>();
  SceneObject::Create<UIRect>("video")->Add<VideoPlayerController>();
  SceneObject::Create<UIRect>("field")->Add<InputfieldEx>();
  // With type 0 the text is taken at once and normalized as a number, so ' 042' reads 42. Type 1
  // animates, so '50' is not read in the same Run.
  EXPECT_EQ(Run("const n = find('coins').GetComponent('NumberTextComponent');"
                " n.AnimationType = 0; n.text = ' 042'; const a = n.text; n.AnimationType = 1; n.AnimationDuration = 0.1;"
                " n.text = '50'; [a, n.AnimationType, n.AnimationDuration.toFixed(1)].join()"),
            "42,1,0.1");
  // The frames have to cover the animation's 0.1 seconds before the final text can be read.
  Frames(10);
  EXPECT_EQ(Run("n.text"), "50");
  // The list is replaced as a whole, and the spread carries the existing record along with its
  // loadId 0 from OpenState. The new record leaves loadId out and gets -1.
  EXPECT_EQ(Run("const s = find('states').GetComponent('StateControlActive');"
                " s.AddStateInfo('shop', 'ui/shop', null, true); s.OpenState('shop');"
                " s.states = [...s.states, { state: 'bag', prefabName: 'ui/bag', isOn: false }];"
                " s.states.map((e) => [e.state, e.prefabName, e.isOn, e.loadId].join(':')).join()"),
            "shop:ui/shop:true:0,bag:ui/bag:false:-1");
  EXPECT_EQ(Run("const f = find('plate').GetComponent('UIFollow3D'); f.halfWidth = 20; f.stopAtScreenSide = true;"
                " f.followTarget = find('coins').transform; f.UpdatePos(); [f.halfWidth, f.followTarget.sceneObject.name].join()"),
            "20,coins");
  // A missing video file ends in a log line, not in a script error. The Chinese text checked below
  // says that the video does not exist.
  Run("find('video').GetComponent('VideoPlayerController').PlayVideo('/no/such.mp4');"
      " find('field').GetComponent('InputfieldEx').UpdateContent();");
  EXPECT_TRUE(log().Contains("视频不存在"));
  EXPECT_NE(ErrorOf("n.AnimationType = 4").find("AnimationType"), std::string::npos);
}

}  // namespace
}  // namespace bindingtest
