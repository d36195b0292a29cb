// Texts, meshes and the mesh effects as scripts use them: text layout
// members, a graphic's rebuilt mesh handed out as a mesh builder, the value
// polygon, the circular text, the typewriter and the hyperlink text.
#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "tests/script/binding/binding_test_support.h"
#include "ui/mesh_effects/hyperlink_text.h"
#include "ui/ui_components.h"

namespace bindingtest {
namespace {

using engine::SceneObject;
using engine::UIRect;

// Drives text and mesh-effect components from JavaScript and checks the outcome in the script or
// on the C++ object behind it. SetUp builds one object named label with a Text and keeps it, its
// text and the list got as script globals. A test sets members through Run, lets Frame advance the
// engine where layout or time matters, then reads the mesh or what the callbacks pushed into got.
// A const declared in one Run stays usable in later Runs of the same test.
class MeshEffectBindingsTest : public BindingTest {
 protected:
  // Components are registered before any script names one in AddComponent, and the label exists
  // before Find looks it up.
  void SetUp() override {
    BindingTest::SetUp();
    ui::RegisterComponents();
    SceneObject* o = SceneObject::Create<UIRect>("label");
    UIRect::Of(o)->SetSizeDelta({400, 100});
    o->Add<engine::Text>();
    Run("globalThis.got = []; globalThis.label = CS.SceneObject.Find('label');"
        "globalThis.text = label.GetComponent('Text');");
  }
};

TEST_F(MeshEffectBindingsTest, TextMembersAndTheRebuiltMesh) {
  Run("text.text = '<b>ab</b> c'; text.fontSize = 20; text.alignment = 4; text.lineSpacing = 1.5;"
      " text.horizontalOverflow = 1; text.verticalOverflow = 1;");
  Frame();
  auto* t = engine::Scenes::FindFirstActive("label")->Get<engine::Text>();
  EXPECT_EQ(t->alignment, engine::TextAlignment::MiddleCenter);
  EXPECT_EQ(t->horizontalOverflow, engine::HorizontalWrapMode::Overflow);
  // Tags take no quads: "ab c" is four characters, space included, so 4 * 4 = 16 vertices and 4 *
  // 6 = 24 indices.
  EXPECT_EQ(Run("const m = text.GetMesh(); [m.currentVertCount, m.currentIndexCount, text.supportRichText,"
                " text.preferredWidth > 20, text.preferredHeight > 20, text.lineSpacing].join()"),
            "16,24,true,true,true,1.5");
  EXPECT_EQ(Run("text.supportRichText = false; text.text"), "<b>ab</b> c");
  Frame();
  // With rich text off the tags are drawn as plain characters, so all 11 characters of the string
  // get a quad.
  EXPECT_EQ(Run("text.GetMesh().currentVertCount"), std::to_string(4 * 11));
}

TEST_F(MeshEffectBindingsTest, PolygonDrawAndTextAlignChangeAMeshBuilder) {
  // The builder is reused: four sides give 36 vertices, not 54 + 36, so ModifyMesh replaces what
  // it held. Both counts are nine per side.
  EXPECT_EQ(Run("const p = label.AddComponent('PolygonDraw'); const b = new CS.MeshBuilder();"
                " p.ModifyMesh(b); const n6 = b.currentVertCount;"
                " p.sideCount = 4; p.UpdateView([0, 50, 100, 150]); p.ModifyMesh(b);"
                " const c = b.GetColor(1); p.RefreshValues(1, 2, 3, 4, 5, 6);"
                " [n6, b.currentVertCount, c.g.toFixed(3), p.abiValues.join(' '), p.radius_x_100,"
                "  p.inColor.g.toFixed(3)].join()"),
            "54,36,0.922,1 2 3 4 5 6,2,0.922");
  // Black inside and white outside show that vertex 1 takes outColor; the equal greens above could
  // not tell the two apart.
  EXPECT_EQ(Run("p.outColor = new CS.Color(1, 1, 1, 1); p.inColor = new CS.Color(0, 0, 0, 1); p.UpdateView([100]);"
                " p.ModifyMesh(b); [b.GetPosition(10).x, b.GetColor(1).r].join()"),
            "0,1");

  Run("text.text = 'abcd';");
  Frame();
  // Vertex 3 lands at the radius, 50, and vertex 1 at radius plus width, 60.
  EXPECT_EQ(Run("const a = label.AddComponent('TextAlign'); a.radius = 50; a.width = 10;"
                " const mesh = text.GetMesh(); a.ModifyMesh(mesh);"
                " [Math.round(mesh.GetPosition(3).x), Math.round(mesh.GetPosition(1).x), a.height].join()"),
            "50,60,13");
  EXPECT_NE(ErrorOf("new CS.MeshBuilder().GetPosition(0)").find("no mesh vertex 0"), std::string::npos);
}

TEST_F(MeshEffectBindingsTest, TypeWriterPlaysAndTellsTheScriptWhenDone) {
  Run("const w = label.AddComponent('TextTypeWriter'); w.onDialogFinish = () => got.push('done');"
      " w.Play('ab<color=#FF0000>cd</color>', 0.125);");
  EXPECT_EQ(Run("[text.text, w.typeInterval].join()"), "ab<color=#FF0000>cd</color>,0.125");
  // Four visible characters at 0.125 s need about 0.5 s; 60 frames give 0.9375 s.
  for (int i = 0; i < 60; ++i) Frame(1.0 / 64);
  EXPECT_EQ(Run("got.join()"), "done");
  // Vertex 8 starts the third quad, the red c; its green of 0 sets it apart.
  EXPECT_EQ(Run("const m = text.GetMesh(); [m.GetColor(8).r, m.GetColor(8).g, m.GetColor(0).r].join()"), "1,0,1");
  Run("w.Play('again', 1); w.Skip();");
  // Two frames are far shorter than the one-second interval, so the second done comes from Skip.
  Frame(1.0 / 64);
  Frame(1.0 / 64);
  EXPECT_EQ(Run("got.join()"), "done,done");
}

TEST_F(MeshEffectBindingsTest, HyperlinkTextHandsTheTappedTargetToTheScript) {
  SceneObject* o = SceneObject::Create<UIRect>("links");
  UIRect::Of(o)->SetSizeDelta({400, 100});
  auto* link = o->Add<HyperlinkText>();
  Run("const h = CS.SceneObject.Find('links').GetComponent('HyperlinkText');"
      " h.text = 'read <a href=rules>the rules</a>'; h.jsOnHyperLinkClick = (t) => got.push(t);");
  Frame();
  ASSERT_EQ(link->Links().size(), 1u);
  engine::PointerEvent tap;
  // The link boxes come from the laid-out text, hence the frame before the tap.
  tap.position = link->Links()[0].BoxList.at(0).Center();
  link->OnPointerClick(tap);
  EXPECT_EQ(Run("got.join()"), "rules");
  EXPECT_EQ(Run("typeof h.jsOnHyperLinkClick"), "function");
}

}  // namespace
}  // namespace bindingtest
