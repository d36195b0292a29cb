// The widgets and scene behaviours as scripts use them: red dots through the
// manager facade, toggle groups with their value-changed event, the pooled
// list, the drop list and tab group with script fillers, and the small scene
// components added by name.
#include <string>

#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "scene/scene_components.h"
#include "script/game_launcher.h"
#include "tests/script/binding/binding_test_support.h"
#include "ui/drop_list.h"
#include "ui/tab_group.h"
#include "ui/ui_scroll_view.h"
#include "ui/red_dot/red_dot_item.h"
#include "ui/red_dot/red_dot_manager.h"
#include "ui/toggle/iui_group.h"
#include "ui/toggle/ui_check_box_group.h"
#include "ui/toggle/ui_toggle_button.h"
#include "ui/ui_components.h"

namespace bindingtest {
namespace {

using engine::SceneObject;
using engine::UIRect;

// Builds small scenes in C++ and drives them from script. Constants declared by one Run stay
// visible to the later ones in the same test, and many of the checks below rely on that.
class WidgetBindingsTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    ui::RegisterComponents();
    scene::RegisterComponents();
    // The got array is where script callbacks leave their trace, and find shortens the lookup by
    // name. Both are globals, so every later script in the test can use them.
    Run("globalThis.got = []; globalThis.find = (n) => CS.SceneObject.Find(n);");
  }
  static SceneObject* Rect(const std::string& name, SceneObject* parent = nullptr) {
    return SceneObject::Create<UIRect>(name, parent);
  }
  // Makes the kind of template that the drop list and the tab group copy: two state images and a
  // text child. The text equals the item's name, which is what the drop list's caption check reads
  // back.
  static SceneObject* Item(const std::string& name, SceneObject* parent) {
    SceneObject* o = Rect(name, parent);
    Rect("img_choose", o);
    Rect("img_normal", o);
    Rect("name", o)->Add<engine::Text>()->SetText(name);
    return o;
  }
};

TEST_F(WidgetBindingsTest, RedDotsThroughTheFacade) {
  SceneObject* o = SceneObject::Create("mail");
  // The object stays inactive while its fields are filled, so the badge first wakes with its
  // functionId and text already set.
  o->SetActive(false);
  auto* badge = o->Add<RedDotItem>();
  badge->functionId = 3;
  badge->txt_count = SceneObject::Create("count", o)->Add<engine::Text>();
  o->SetActive(true);
  // The first call adds one by default and the second adds 2, giving 3. The third passes false for
  // the refresh, so its 5 does not show on the badge.
  EXPECT_EQ(Run("const m = CS.Mgrs.RedDotMgr; m.AddRed(3); m.AddRed(3, 2); m.AddRed(3, 5, false);"
                " [m.redItems.size, m.GetRedInfo(3) !== null, m === CS.Mgrs.RedDotMgr].join()"),
            "1,true,true");
  EXPECT_EQ(badge->txt_count->GetText(), "3");  // the last add did not refresh
  // Uses m from the script before. After the manual hide is lifted, the count is set to 1 and then
  // taken away again, which leaves the badge object inactive while the entry for 3 stays in
  // redInfos.
  EXPECT_EQ(Run("m.SetManualHide(3); const a = m.IsManualHide(3); m.SetManualHide(3, false, true);"
                " m.SetRed(3, 1); m.RemoveRed(3, 1); [a, m.IsManualHide(3), m.redInfos.has(3)].join()"),
            "true,false,true");
  EXPECT_FALSE(o->ActiveSelf());
  // The null arguments must pass without an error; they fit reference parameters and reach the
  // host as null.
  EXPECT_EQ(Run("m.ResetRed(3); m.ResetAllRedDotCount(); m.RemoveRedItem(null);"
                " m.SetRedDotManualHide(null); m.IsManualHide(3)"),
            "false");
  EXPECT_NE(ErrorOf("m.AddRed('x')").find("invalid arguments to AddRed"), std::string::npos);
}

TEST_F(WidgetBindingsTest, TheLauncherCreationStepMakesTheRedDotManager) {
  EXPECT_EQ(RedDotManager::m_Singleton.Get(), nullptr);
  // Adding the component to an active object runs its creation step at once, so the manager exists
  // without a frame having passed.
  SceneObject::Create("launcher")->Add<GameLauncher>();
  RedDotManager* made = RedDotManager::m_Singleton.Get();
  ASSERT_NE(made, nullptr);
  // Runs the creation step a second time from script; the manager already there must be kept, not
  // replaced.
  Run("CS.SceneObject.Find('launcher').GetComponent('GameLauncher').OnCreate();");
  EXPECT_EQ(RedDotManager::m_Singleton.Get(), made);  // one per scene
}

TEST_F(WidgetBindingsTest, ToggleGroupsTellScriptsTheirSelection) {
  SceneObject* root = SceneObject::Create("group");
  // The buttons need their owner and panel before they wake, so the whole tree is held inactive
  // until the wiring is done.
  root->SetActive(false);
  auto* group = root->Add<UIToggleGroup>();
  for (const char* name : {"T1", "T2", "T3"}) {
    auto* t = SceneObject::Create(name, root)->Add<UIToggleButton>();
    t->owner = group;
    t->panel = SceneObject::Create("panel", t->GetSceneObject());
  }
  root->SetActive(true);
  Frame();
  // The group is fetched by its base type's name although a UIToggleGroup was added. T1 was
  // already selected before the listener was added, so it shows up as PreToggle but not in got.
  // Index -1 causes no further event, which leaves T2 as the only entry, with one toggle on and
  // two off.
  EXPECT_EQ(Run("const g = find('group').GetComponent('IUIGroup');"
                " const id = g.OnValueChange.AddListener((t) => got.push(t.sceneObject.name));"
                " g.SetToggleOnByIndex(1); g.SetToggleOnByIndex(-1);"
                " const t2 = find('T2').GetComponent('UIToggleButton');"
                " [got.join(), g.CurrentToggle === t2, g.PreToggle.sceneObject.name, g.items.length,"
                "  g.GetAllChecked()[0] === t2, g.GetToggleOnCount(), g.GetToggleOffCount()].join()"),
            "T2,true,T1,3,true,1,2");
  // AddListener returned the id that RemoveListener needs. T3 is switched on after the removal, so
  // got still has length 1.
  EXPECT_EQ(Run("g.OnValueChange.RemoveListener(id); t2.owner === g; const t3 = find('T3').GetComponent('UIToggleButton');"
                " t3.ToggleOn(); t3.SelectAble = false;"
                " [got.length, t3.IsOn(), t3.isOn, t3.Id(), t3.SelectAble, t3.SelectType, t3.panel.activeSelf,"
                "  t3.GetTransform() === t3.transform].join()"),
            "1,true,true,0,false,0,true,true");
  // The list is replaced by one holding only T3, then T3 goes and T2 comes, leaving one item.
  // UncheckAll sets the current toggle to null, which join prints as nothing between the two
  // commas.
  EXPECT_EQ(Run("g.items = [t3]; g.RemoveToggle(t3); g.AddToggle(t2); g.Toggle(t2, true); g.UncheckAll();"
                " [g.items.length, g.CurrentToggle, t2.IsOn()].join()"),
            "1,,false");
  EXPECT_NE(ErrorOf("t3.owner = null; t3.ToggleOn()").find("has no owner group"), std::string::npos);
}

TEST_F(WidgetBindingsTest, CheckBoxGroupSettingsReachTheHost) {
  SceneObject* root = SceneObject::Create("boxes");
  root->Add<UICheckBoxGroup>();
  // Scripts write the fields, while the checks below read the limits through the group's
  // accessors. The group has no boxes at all, yet UpdateValidCheckCount must leave the limits at 0
  // and 3, and the calls with null must not fail.
  Run("const c = find('boxes').GetComponent('UICheckBoxGroup'); c.isRadio = false; c.m_checkMin = 0;"
      " c.m_checkMax = 3; c.canOverWrite = false; c.UpdateValidCheckCount(); c.NotifyToggleOn(null);"
      " c.SetToggleOn(null); c.SetToggleOff(null);");
  auto* c = root->Get<UICheckBoxGroup>();
  EXPECT_FALSE(c->isRadio);
  EXPECT_EQ(c->CheckMax(), 3);
  EXPECT_EQ(c->CheckMin(), 0);
  EXPECT_FALSE(c->CanOverWrite());
}

TEST_F(WidgetBindingsTest, ListsAndChoosersAreFilledByScripts) {
  SceneObject* list = Rect("list");
  SceneObject* content = Rect("content", list);
  Rect("cell", content);
  list->Add<UIScrollView>()->m_Content = content;
  // The fill function runs for cells 0 to 2 on ShowList(3), once for cell 1 on UpdateCell and for
  // all three again on UpdateList. After DisposeAll a new Init takes over, so only the new
  // function sees the last ShowList. Its second callback is left out there, which Init allows.
  EXPECT_EQ(Run("const v = find('list').GetComponent('UIScrollView');"
                " v.Init((i, cell) => got.push(i + ':' + cell.name), (i, cell) => {});"
                " v.ShowList(3); v.UpdateCell(1); v.UpdateList(); const t = v.m_CellGameObject.name;"
                " v.DisposeAll(); v.Init((i) => got.push('again' + i)); v.ShowList(1); [t, got.join()].join()"),
            "cell,0:cell,1:cell,2:cell,1:cell,0:cell,1:cell,2:cell,again0");

  SceneObject* drop = Rect("drop");
  // Held inactive until all its parts are assigned, because the drop list starts working with them
  // once it wakes.
  drop->SetActive(false);
  Rect("options", Rect("drop_box", drop));
  auto* dl = drop->Add<DropList>();
  dl->content = Rect("content", drop);
  dl->row = Rect("row", dl->content.Get());
  dl->optionItem = Item("option", drop);
  dl->curChooseText = Rect("caption", drop)->Add<engine::Text>();
  drop->SetActive(true);
  Frame();
  // Resets got so the earlier list entries do not mix in. The filler is called once for each of
  // the three options, and its return value of 7 is ignored. Choosing index 2 copies that option's
  // text into the caption.
  EXPECT_EQ(Run("got = []; const d = find('drop').GetComponent('DropList'); d.defaultChooseText = '无';"
                " d.InitDropListOptions(3, 2, (o, i) => { got.push(i); return 7; });"
                " d.curChoose = 2; [got.join(), d.curChoose, d.GetItem(1).name, d.row.name].join()"),
            "0,1,2,2,option,row");
  EXPECT_EQ(dl->curChooseText->GetText(), "option");
  // Index 5 lies outside the three options, so the caption falls back to the default text. GetItem
  // is stricter and throws for an index out of range.
  Run("d.curChoose = 5;");
  EXPECT_EQ(dl->curChooseText->GetText(), "无");
  EXPECT_NE(ErrorOf("d.GetItem(3)").find("DropList.GetItem: index 3 outside the 3 options"), std::string::npos);
  Run("d.Hide();");

  SceneObject* tabs = Rect("tabs");
  auto* tg = tabs->Add<TabGroup>();
  tg->btnRoot = Rect("root", tabs);
  tg->btnItem = Item("tab", tg->btnRoot.Get());
  // The callback must be set before InitTabBtns, which calls it once for each tab it makes. The
  // template itself ends up inactive while its copies are shown.
  EXPECT_EQ(Run("got = []; const tg = find('tabs').GetComponent('TabGroup');"
                " tg.onCreateItem = (tab, i) => got.push(i); tg.InitTabBtns(3); tg.curChoose = 1;"
                " [got.join(), tg.curChoose, tg.GetItem(1).activeSelf, tg.btnItem.activeSelf,"
                "  tg.onCreateItem !== null, tg.btnRoot.name].join()"),
            "0,1,2,1,true,false,true,root");
  // Choosing tab 1 turns on its chosen image and leaves that of tab 0 off.
  EXPECT_FALSE(tg->GetItem(0)->FindChild("img_choose")->ActiveSelf());
  EXPECT_TRUE(tg->GetItem(1)->FindChild("img_choose")->ActiveSelf());
}

TEST_F(WidgetBindingsTest, SceneBehavioursAddedByName) {
  // The argument lists cross as plain arrays of name and value pairs. A missing name gives the
  // caller's default, and a null default stays null, which join prints as an empty entry.
  EXPECT_EQ(Run("const o = new CS.SceneObject('thing'); const a = o.AddComponent('ArgsBinder');"
                " a.ValueArgs = [{name: 'speed', value: '3'}]; a.ObjectArgs = [{name: 'me', value: o}];"
                " [a.GetArgValue('speed', '0'), a.GetArgValue('x', null), a.GetArgValue('x', 'd'), a.GetArgCount(),"
                "  a.GetObjectArgValue('me') === o, a.GetObjectArgValue('x'), a.GetObjectArgCount(),"
                "  a.ValueArgs[0].value, a.ObjectArgs[0].name].join()"),
            "3,,d,1,true,,1,3,me");
  // The second draw does not repeat the first while another point is free. The map in counts is a
  // copy taken when usedPoints was read: it still has two entries, with a count of 1 for p, after
  // RemovePoint has made p unused. SetRandomPoint also moves the hero under the spawn object.
  EXPECT_EQ(Run("const spawns = new CS.SceneObject('spawns'); new CS.SceneObject('p').transform.SetParent(spawns.transform);"
                " const rp = spawns.AddComponent('RandomPoint');"
                " const p = rp.GetRandomPoint(); const hero = new CS.SceneObject('hero');"
                " const q = rp.SetRandomPoint(hero.transform);"
                " const counts = rp.usedPoints; rp.RemovePoint(p); rp.ShufflePoint();"
                " [p === q, counts.size, counts.get(p), rp.IsUsed(p), hero.transform.parent === spawns.transform].join()"),
            "false,2,1,false,true");
  // Writing a whole Map back works as well, with p counted as used twice; RemoveAllPoints then
  // clears it whatever the count.
  EXPECT_EQ(Run("rp.usedPoints = new Map([[p, 2]]); const u = rp.IsUsed(p); rp.RemoveAllPoints(); [u, rp.IsUsed(p)].join()"),
            "true,false");
  // Plain objects with the two collider fields are enough as the collision argument. No exit
  // handler was set, so that call does nothing and the field reads as null.
  EXPECT_EQ(Run("const ce = o.AddComponent('OnCollisionEvent'); ce.EventCollisionEnter = (c) => got.push('in ' + c.otherCollider);"
                " ce.EventCollisionStay = (c) => got.push('stay'); const f = ce.EventCollisionStay;"
                " ce.OnCollisionEnter2D({collider: null, otherCollider: null}); ce.OnCollisionExit2D({collider: null, otherCollider: null});"
                " ce.OnCollisionStay2D({collider: null, otherCollider: null});"
                " [got.join(), f === ce.EventCollisionStay, ce.EventCollisionExit].join()"),
            "in null,stay,true,");
  // Fields for scene objects and components keep wrapper identity when read back, and null is a
  // valid value for them.
  EXPECT_EQ(Run("const d = o.AddComponent('DestroySelf'); d.delayTime = 5; const l = o.AddComponent('LocationVisibleState');"
                " l.locationID = 7; l.lockShow = o; l.lockIcon = null; l.textMesh = d; o.AddComponent('SeatComponent');"
                " [d.delayTime, l.locationID, l.lockShow === o, l.lockIcon, l.textMesh === d,"
                "  o.GetComponent('SeatComponent') !== null].join()"),
            "5,7,true,,true,true");
  // The camera manager is the same object on each read, and its unset camera reads as null. The
  // curve can be replaced by null after it has been read.
  EXPECT_EQ(Run("const cams = CS.Mgrs.CamMgr; const cam = new CS.SceneObject('cam'); cams.uiCamera = null;"
                " const c = new CS.AnimationCurveAsset(); const curve = c.curve; c.curve = null;"
                " [cams === CS.Mgrs.CamMgr, cams.sceneCamera, curve !== null, c.curve].join()"),
            "true,,true,");
}

}  // namespace
}  // namespace bindingtest
