// The gradient, the value polygon, the circular text and letter spacing, the
// typewriter and the hyperlink text, on real graphics and the real text
// generator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/testing.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "ui/mesh_effects/gradient.h"
#include "ui/mesh_effects/hyperlink_text.h"
#include "ui/mesh_effects/polygon_draw.h"
#include "ui/mesh_effects/text_align.h"
#include "ui/mesh_effects/text_spacing.h"
#include "ui/mesh_effects/text_type_writer.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::MeshBuilder;
using engine::MeshVertex;
using engine::SceneObject;
using engine::UIRect;
using engine::Vector3;

// Feeds meshes to the effects that recolour, replace or move vertices, and compares the result
// with corners worked out by hand. Some tests hand an effect a single quad directly; others put it
// on a text and rebuild, so the effect works on generated glyphs. A mesh has four vertices per
// quad, while its stream has six entries per quad, so tests index by 4 or by 6 depending on which
// one they read. The typewriter and the hyperlinks also depend on time and clicks, and their tests
// advance frames or send pointer events.
const Color32 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255};

class MeshEffectTest : public engine::testing::EngineTest {
 protected:
  // A text object with a rectangle of w x h (pivot in the middle).
  template <class T = engine::Text>
  T* NewText(const std::string& s, float w = 400, float h = 100) {
    SceneObject* o = SceneObject::Create<UIRect>("text");
    UIRect::Of(o)->SetSizeDelta({w, h});
    T* text = o->Add<T>();
    text->fontSize = 20;
    text->SetText(s);
    return text;
  }
  // One quad: TL (0,10) TR (10,10) BR (10,0) BL (0,0), uv0 = position / 10, uv2 and uv3 set.
  static MeshBuilder OneQuad() {
    // Colours are left at their default, white, so any other colour comes from an effect. The ones
    // in uv2 and uv3 let a test tell kept corners from newly made ones, which have zeros there.
    MeshBuilder m;
    const auto v = [](float x, float y) {
      MeshVertex out;
      out.position = {x, y, 0};
      out.uv0 = {x / 10, y / 10, 0, 0};
      out.uv2 = out.uv3 = {1, 1, 1, 1};
      return out;
    };
    m.AddQuad(v(0, 10), v(10, 10), v(10, 0), v(0, 0));
    return m;
  }
};

// ---- gradient ---------------------------------------------------------------

TEST_F(MeshEffectTest, GradientDirectionsColourTheStartAndEndCorners) {
  struct Case {
    Gradient::EGradientDir dir;
    // Stream entries 0, 1, 2 and 4 are the top-left, top-right, bottom-right and bottom-left
    // corners; 3 and 5 repeat 2 and 0 to close the second triangle.
    Color32 q0, q1, q2, q4;  // stream corners after the gradient
  } cases[] = {
      {Gradient::EGradientDir::TopToBottom, kBlack, kBlack, kWhite, kWhite},
      {Gradient::EGradientDir::BottomToTop, kWhite, kWhite, kBlack, kBlack},
      {Gradient::EGradientDir::LeftToRight, kBlack, kWhite, kWhite, kBlack},
      {Gradient::EGradientDir::RightToLeft, kWhite, kBlack, kBlack, kWhite},
  };
  auto* g = SceneObject::Create<UIRect>("g")->Add<Gradient>();
  // No colours are set, so the default stops apply: black at the start of the direction and white
  // at its end.
  for (const Case& c : cases) {
    g->SetGradientDir(c.dir);
    MeshBuilder m = OneQuad();
    g->ModifyMesh(m);
    const auto s = m.ReadStream();
    ASSERT_EQ(s.size(), 6u);  // two stops: the vertex count is unchanged
    EXPECT_EQ(s[0].color, c.q0) << static_cast<int>(c.dir);
    EXPECT_EQ(s[1].color, c.q1) << static_cast<int>(c.dir);
    EXPECT_EQ(s[2].color, c.q2) << static_cast<int>(c.dir);
    EXPECT_EQ(s[4].color, c.q4) << static_cast<int>(c.dir);
    EXPECT_EQ(s[3].color, s[2].color);
    EXPECT_EQ(s[5].color, s[0].color);
  }
}

TEST_F(MeshEffectTest, GradientThreeStopsLeftToRightMakeTwoBandsMeetingGreenHalfway) {
  auto* g = SceneObject::Create<UIRect>("g")->Add<Gradient>();
  g->SetGradientDir(Gradient::EGradientDir::LeftToRight);
  g->SetColorArray({kRed, kGreen, kBlue});
  MeshBuilder m = OneQuad();
  g->ModifyMesh(m);
  const auto s = m.ReadStream();
  // Three stops make two bands, each a full quad of six entries.
  ASSERT_EQ(s.size(), 12u);
  // Band 0: left edge red, middle edge green; band 1: middle green, right blue.
  const struct {
    int at;
    Vector3 position;
    Color32 color;
  } table[] = {{0, {0, 10, 0}, kRed},  {1, {5, 10, 0}, kGreen},  {2, {5, 0, 0}, kGreen},  {4, {0, 0, 0}, kRed},
               {6, {5, 10, 0}, kGreen}, {7, {10, 10, 0}, kBlue}, {8, {10, 0, 0}, kBlue}, {10, {5, 0, 0}, kGreen}};
  for (const auto& row : table) {
    EXPECT_EQ(s[static_cast<size_t>(row.at)].position, row.position) << row.at;
    EXPECT_EQ(s[static_cast<size_t>(row.at)].color, row.color) << row.at;
  }
  // The new middle corners average uv0 and have uv2 and uv3 zero; the quad's own corners keep theirs.
  EXPECT_EQ(s[1].uv0, engine::Vector4(0.5f, 1, 0, 0));
  EXPECT_EQ(s[1].uv2, engine::Vector4());
  EXPECT_EQ(s[1].uv3, engine::Vector4());
  EXPECT_EQ(s[0].uv2, engine::Vector4(1, 1, 1, 1));
}

TEST_F(MeshEffectTest, GradientLeavesTheMeshAsItWasWhenNothingCanBeBuiltAndKeepsAPartialQuad) {
  auto* g = SceneObject::Create<UIRect>("g")->Add<Gradient>();
  // The mesh is taken by value, so every case starts from its own copy.
  const auto unchanged = [&](MeshBuilder m, const char* why) {
    const auto before = m.ReadStream();
    g->ModifyMesh(m);
    const auto after = m.ReadStream();
    ASSERT_EQ(after.size(), before.size()) << why;
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].color, before[i].color) << why;
  };
  // One stop has no second colour to run to, so no band can be built.
  g->SetColorArray({kRed});
  unchanged(OneQuad(), "one stop");
  g->SetColorArray({kRed, kBlue});
  MeshBuilder three;
  for (int i = 0; i < 3; ++i) three.AddVertex({});
  three.AddTriangle(0, 1, 2);
  unchanged(three, "fewer than six entries");
  g->SetEnabled(false);
  unchanged(OneQuad(), "disabled");
  g->SetEnabled(true);

  // A quad and a lone triangle: the triangle follows the recoloured quad unchanged.
  MeshBuilder m = OneQuad();
  const auto stream = m.ReadStream();
  std::vector<MeshVertex> withTail(stream.begin(), stream.end());
  // Six entries of the quad plus three of the triangle make nine, which is not a multiple of six.
  withTail.insert(withTail.end(), stream.begin(), stream.begin() + 3);
  // The old quad is cleared first, so that only the nine entries of the new stream are left.
  m.Clear();
  m.WriteStream(withTail);
  g->ModifyMesh(m);
  const auto s = m.ReadStream();
  ASSERT_EQ(s.size(), 9u);
  EXPECT_EQ(s[0].color, kRed);
  EXPECT_EQ(s[6].color, kWhite);  // the tail's own colour
}

TEST_F(MeshEffectTest, GradientOnATextRecoloursEveryGlyphAtTheNextRebuild) {
  engine::Text* text = NewText("ab");
  auto* g = text->GetSceneObject()->Add<Gradient>();
  Frame();
  auto s = text->Mesh().ReadStream();
  // Two glyphs of six entries each. The gradient starts anew in each glyph, so entry 6 is black
  // again and entry 6 + 4 is white.
  ASSERT_EQ(s.size(), 12u);
  EXPECT_EQ(s[6].color, kBlack);  // glyph 1's top-left
  EXPECT_EQ(s[10].color, kWhite); // glyph 1's bottom-left
  // Setting the colours must itself ask for a rebuild, since the test only lets a frame pass.
  g->SetColorArray({kRed, kRed});
  Frame();
  EXPECT_EQ(text->Mesh().ReadStream()[10].color, kRed);
}

// ---- value polygon ----------------------------------------------------------

TEST_F(MeshEffectTest, PolygonDefaultsDrawAYellowHexagonWithDots) {
  auto* p = SceneObject::Create<UIRect>("p")->Add<PolygonDraw>();
  p->SetEnabled(false);  // it draws all the same
  MeshBuilder m = OneQuad();
  p->ModifyMesh(m);
  const auto s = m.ReadStream();
  // Each of the six sides takes nine entries: a triangle from the centre to two corners, then the
  // quad of a dot. The quad that was in the mesh before is replaced, or there would be 60.
  ASSERT_EQ(s.size(), 54u);
  const Color32 yellow{255, 235, 4, 255};
  for (int side = 0; side < 6; ++side) {
    // Entry 1 of a side is its own corner, entry 2 the next side's corner, and entry 3 the
    // top-left of the dot, 3 units left of and above the corner.
    const MeshVertex& corner = s[static_cast<size_t>(side * 9 + 1)];
    EXPECT_NEAR(std::hypot(corner.position.x, corner.position.y), 100, 1e-3) << side;
    EXPECT_EQ(corner.color, yellow);
    EXPECT_EQ(s[static_cast<size_t>(side * 9)].position, Vector3());
    // The dot keeps the yellow at 60% opacity: 0.6 * 255 = 153.
    EXPECT_EQ(s[static_cast<size_t>(side * 9 + 3)].color, Color32(255, 235, 4, 153));
    EXPECT_NEAR(s[static_cast<size_t>(side * 9 + 3)].position.x, corner.position.x - 3, 1e-4);
    EXPECT_NEAR(s[static_cast<size_t>(side * 9 + 3)].position.y, corner.position.y + 3, 1e-4);
    EXPECT_EQ(corner.uv0, engine::Vector4());
  }
  // A step is 360 / 6 = 60 degrees, so corner 0 lies 30 degrees left of up: x = -100 * sin 30 =
  // -50 and y = 100 * cos 30 = 86.6.
  EXPECT_NEAR(s[1].position.x, -50, 1e-3);  // half a step anticlockwise from up
  EXPECT_NEAR(s[1].position.y, 86.6025f, 1e-3);
  // Entry 46 is 5 * 9 + 1, corner 5.
  EXPECT_NEAR(s[46].position.y, s[1].position.y, 1e-3);  // flat top: corners 5 and 0
  EXPECT_NEAR(s[46].position.x, 50, 1e-3);
}

TEST_F(MeshEffectTest, PolygonValuesColoursAndSideCounts) {
  auto* p = SceneObject::Create<UIRect>("p")->Add<PolygonDraw>();
  p->sideCount = 4;
  p->inColor = Color(0, 0, 0, 1);
  p->outColor = Color(1, 1, 1, 1);
  p->UpdateView(std::make_shared<std::vector<int>>(std::vector<int>{0, 50, 100, 150}));
  MeshBuilder m;
  p->ModifyMesh(m);
  auto s = m.ReadStream();
  ASSERT_EQ(s.size(), 36u);
  // A corner lies at twice its value from the centre, and values above 100 reach further out.
  const float distances[4] = {0, 100, 200, 300};
  // The value, as a percentage, blends from inColor to outColor: 50 gives 127.5, rounded to 128.
  // The blend stops at 100, so 150 is white as well.
  const Color32 colours[4] = {kBlack, {128, 128, 128, 255}, kWhite, kWhite};
  for (int i = 0; i < 4; ++i) {
    const MeshVertex& c = s[static_cast<size_t>(i * 9 + 1)];
    EXPECT_NEAR(std::hypot(c.position.x, c.position.y), distances[i], 1e-3) << i;
    EXPECT_EQ(c.color, colours[i]) << i;
    // The next side's fan triangle gives the shared corner the same colour.
    EXPECT_EQ(s[static_cast<size_t>(((i + 3) % 4) * 9 + 2)].color, colours[i]) << i;
  }

  // The array stays shared: a later change shows at the next build.
  auto values = std::make_shared<std::vector<int>>(std::vector<int>{100, 100, 100, 100});
  p->UpdateView(values);
  (*values)[0] = 10;
  p->ModifyMesh(m);
  // The changed value 10 puts the corner at 2 * 10 = 20, although UpdateView was called before the
  // change.
  EXPECT_NEAR(std::hypot(m.ReadStream()[1].position.x, m.ReadStream()[1].position.y), 20, 1e-3);

  // Sound forms: a short array counts missing values as 0; RefreshValues grows it.
  p->UpdateView(std::make_shared<std::vector<int>>(std::vector<int>{100}));
  p->ModifyMesh(m);
  // Entry 10 is 1 * 9 + 1. The array holds one value, so corner 1 reads as 0.
  EXPECT_EQ(m.ReadStream()[10].position, Vector3());  // corner 1 at the centre
  p->RefreshValues(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(*p->abiValues, (std::vector<int>{1, 2, 3, 4, 5, 6}));

  // With no sides the result is an empty mesh, not the quad that went in.
  const struct {
    int sides;
    size_t vertices;
  } counts[] = {{1, 9}, {0, 0}, {-3, 0}};
  for (const auto& c : counts) {
    p->sideCount = c.sides;
    MeshBuilder fresh = OneQuad();
    p->ModifyMesh(fresh);
    EXPECT_EQ(fresh.ReadStream().size(), c.vertices) << c.sides;
  }
  p->sideCount = 1;
  p->ModifyMesh(m);
  // With one side the next corner wraps round to corner 0, so the triangle has no area.
  EXPECT_EQ(m.ReadStream()[1].position, m.ReadStream()[2].position);  // to corner 0 and back
}

// ---- circular text and letter spacing --------------------------------------

TEST_F(MeshEffectTest, TextAlignPutsFourGlyphsOnTheCircleEvenWhenDisabled) {
  engine::Text* text = NewText("abcd");
  auto* align = text->GetSceneObject()->Add<TextAlign>();
  // The effect is expected to work while disabled, unlike the gradient, which leaves the mesh
  // alone.
  align->SetEnabled(false);
  text->ForceRebuild();
  const MeshBuilder& m = text->Mesh();
  ASSERT_EQ(m.VertexCount(), 16);
  // Four glyphs stand 90 degrees apart on a circle of radius 100, clockwise from the right.
  const float corners[4][2] = {{100, 0}, {0, -100}, {-100, 0}, {0, 100}};
  for (int g = 0; g < 4; ++g) {
    // Vertex 3 of a glyph's quad is its bottom-left corner, the one placed on the circle; vertex
    // 1, the top-right, gives the glyph's size of 13 x 13.
    const Vector3 bl = m.GetVertex(4 * g + 3).position, tr = m.GetVertex(4 * g + 1).position;
    EXPECT_NEAR(bl.x, corners[g][0], 1e-3) << g;
    EXPECT_NEAR(bl.y, corners[g][1], 1e-3) << g;
    EXPECT_NEAR(tr.x - bl.x, 13, 1e-3);
    EXPECT_NEAR(tr.y - bl.y, 13, 1e-3);
  }

  // No whole glyph quad: it stops rather than dividing by zero.
  MeshBuilder three;
  for (int i = 0; i < 3; ++i) three.AddVertex({});
  three.AddTriangle(0, 1, 2);
  align->ModifyMesh(three);
  EXPECT_EQ(three.GetVertex(0).position, Vector3());
  MeshBuilder empty;
  align->ModifyMesh(empty);
  EXPECT_EQ(empty.VertexCount(), 0);
}

TEST_F(MeshEffectTest, TextSpacingShiftsLettersByAlignmentOnOneAndTwoLines) {
  using A = engine::TextAlignment;
  const struct Case {
    const char* text;
    A alignment;
    // With left alignment a letter moves by its place in its own line times the spacing of 2. In
    // "ab\ncd" the line feed has a quad too and takes 4, then c starts again at 0.
    std::vector<float> shifts;  // per quad, line feeds included
  } cases[] = {
      {"abc", A::UpperLeft, {0, 2, 4}},
      {"abc", A::MiddleRight, {-6, -4, -2}},
      {"abc", A::LowerCenter, {-3, -1, 1}},
      {"ab\ncd", A::UpperLeft, {0, 2, 4, 0, 2}},
      {"ab\ncd", A::UpperRight, {-2, 0, 2, -2, 0}},
      {"ab\ncd", A::UpperCenter, {-1, 1, 3, -1, 1}},
  };
  for (const Case& c : cases) {
    engine::Text* text = NewText(c.text);
    text->alignment = c.alignment;
    text->GetSceneObject()->Add<TextSpacing>()->Spacing = 2;
    text->ForceRebuild();
    // The layout keeps the positions from before the effect, so the difference from the mesh is
    // exactly the shift.
    const auto& quads = text->Layout().quads;
    ASSERT_EQ(quads.size(), c.shifts.size()) << c.text;
    for (size_t q = 0; q < quads.size(); ++q) {
      // All four corners must move by the same amount, or the glyph would be stretched.
      for (int corner = 0; corner < 4; ++corner) {
        EXPECT_FLOAT_EQ(text->Mesh().GetVertex(static_cast<int>(4 * q) + corner).position.x,
                        quads[q].Corner(corner).position.x + c.shifts[q])
            << c.text << " alignment " << static_cast<int>(c.alignment) << " quad " << q;
      }
    }
  }
}

TEST_F(MeshEffectTest, TextSpacingRestsWhenDisabledOrWithoutAText) {
  engine::Text* text = NewText("abc");
  auto* spacing = text->GetSceneObject()->Add<TextSpacing>();
  spacing->SetEnabled(false);
  text->ForceRebuild();
  // Vertex 4 is the first corner of the second glyph.
  EXPECT_EQ(text->Mesh().GetVertex(4).position, text->Layout().quads[1].Corner(0).position);

  SceneObject* o = SceneObject::Create<UIRect>("image");
  auto* image = o->Add<engine::Image>();
  o->Add<TextSpacing>();
  image->ForceRebuild();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Missing Text component"));
  // The image keeps its own quad, as the effect stops after logging the error.
  EXPECT_EQ(image->Mesh().VertexCount(), 4);
}

// ---- typewriter -------------------------------------------------------------

TEST_F(MeshEffectTest, TypeWriterColourRecordsComeFromOpeningColourTags) {
  engine::Text* text = NewText("");
  text->color = Color(0, 0, 1, 1);
  auto* w = text->GetSceneObject()->Add<TextTypeWriter>();
  const Color blue(0, 0, 1, 1), red(1, 0, 0, 1), green(0, 1, 0, 1);
  const struct Case {
    const char* text;
    // Each record gives the index in the shown text, tags not counted, from which a colour holds.
    // For "ab<color=#FF0000>cd</color>ef" that is blue from 0, red from 2, blue again from 4, and
    // a last record at the end, 6. A bad code falls back to the text's own colour.
    std::vector<std::pair<int, Color>> records;
    bool warns = false;
  } cases[] = {
      {"abcdef", {}},
      {"ab<color=#FF0000>cd</color>ef", {{0, blue}, {2, red}, {4, blue}, {6, blue}}},
      {"<color=#FF0000>ab</color>cd", {{0, red}, {2, blue}, {4, blue}}},
      {"ab<color=#00FF00>cd</color>", {{0, blue}, {2, green}, {4, blue}, {4, blue}}},
      {"price #hello, see", {}},                                          // a "#word" is no code
      {"<color=#00FF0080>ab</color>", {{0, green}, {2, blue}, {2, blue}}},  // 8 digits: RGB first
      {"<color=#zzzzzz>ab</color>", {{0, blue}, {2, blue}, {2, blue}}, true},
  };
  for (const Case& c : cases) {
    // The log is emptied for each case, otherwise the warning of one case would count for the
    // next.
    log().Clear();
    w->Play(c.text, 0.1f);
    EXPECT_EQ(text->GetText(), c.text);
    const auto& records = w->ColorRecords();
    ASSERT_EQ(records.size(), c.records.size()) << c.text;
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].index, c.records[i].first) << c.text << " record " << i;
      // Compared as bytes, so small float differences from parsing do not matter.
      EXPECT_EQ(engine::ColorBytes(records[i].color), engine::ColorBytes(c.records[i].second)) << c.text << " " << i;
    }
    EXPECT_EQ(log().Contains(engine::LogLevel::Warning, "zzzzzz"), c.warns) << c.text;
  }
  w->Play("ab<color=#FF0000>cd</color>ef", 0.1f);
  EXPECT_EQ(engine::ColorBytes(w->ColorOf(2)), kRed);
  EXPECT_EQ(engine::ColorBytes(w->ColorOf(4)), engine::ColorBytes(blue));
  // Index 9 lies past the last record and gets that record's colour.
  EXPECT_EQ(engine::ColorBytes(w->ColorOf(9)), engine::ColorBytes(blue));
}

TEST_F(MeshEffectTest, TypeWriterRevealsOneGlyphPerStepOnAFixedClockThenFinishes) {
  engine::Text* text = NewText("abcde");
  text->color = Color(1, 1, 1, 0.5f);  // translucent: revealed fully opaque
  // Play is not called: the writer starts by itself on the text already there.
  auto* w = text->GetSceneObject()->Add<TextTypeWriter>();
  int finished = 0, finishedAtFrame = -1;
  w->onDialogFinish = [&] { ++finished; };
  // Counts the glyphs that are visible, and checks on the way that no glyph is half transparent
  // although the text's own colour is.
  const auto shown = [&] {
    int n = 0;
    const MeshBuilder& m = text->Mesh();
    for (int g = 0; g < m.VertexCount() / 4; ++g) {
      const uint8_t a = m.GetVertex(4 * g).color.a;
      EXPECT_TRUE(a == 0 || a == 255);
      n += a == 255;
    }
    return n;
  };
  // Frames of 1/64 s: more than 0.1 s has gathered after every 7th frame.
  std::vector<int> shownAt;
  for (int frame = 1; frame <= 40; ++frame) {
    Frame(1.0 / 64);
    shownAt.push_back(shown());
    if (finished && finishedAtFrame < 0) finishedAtFrame = frame;
  }
  EXPECT_EQ(shownAt[0], 1);   // glyph 0 at once
  // 0.1 s is 6.4 frames, so a step falls on the seventh.
  EXPECT_EQ(shownAt[6], 2);   // frame 7: the first step
  EXPECT_EQ(shownAt[27], 5);  // frame 28: the fourth step shows glyph 4
  // Time left over from a step is not carried on. If it were, the fourth step would come at 0.4 s,
  // in frame 26, and this frame would already show five glyphs.
  EXPECT_EQ(shownAt[26], 4);
  EXPECT_EQ(finished, 1);
  // One frame is about 0.016 s, longer than the finish delay, so the finish comes in the very next
  // frame.
  EXPECT_EQ(finishedAtFrame, 36);  // the fifth step (frame 35), then the 0.01 s finish
  EXPECT_FALSE(w->Playing());
}

TEST_F(MeshEffectTest, TypeWriterSkipIntervalFloorAndEmptyText) {
  engine::Text* text = NewText("hello");
  auto* w = text->GetSceneObject()->Add<TextTypeWriter>();
  int finished = 0;
  w->onDialogFinish = [&] { ++finished; };
  Frame(1.0 / 64);
  w->Skip();
  Frame(1.0 / 64);
  EXPECT_EQ(w->TypeIndex(), 5);
  // Vertex 16 is the first corner of glyph 4, the last letter of "hello".
  EXPECT_EQ(text->Mesh().GetVertex(16).color.a, 255);
  Frame(1.0 / 64);
  EXPECT_EQ(finished, 1);

  // An interval of 0 is raised to the minimum, and a new Play also clears the skip left from the
  // last text.
  w->Play("xy", 0);
  EXPECT_FLOAT_EQ(w->typeInterval, TextTypeWriter::kMinInterval);
  EXPECT_FALSE(w->Skipping());

  w->Play("", 0.1f);
  Frame(1.0 / 64);  // the first rebuild finds typeIndex >= 0 glyphs
  EXPECT_FALSE(w->Playing());
  Frame(1.0 / 64);
  // "xy" never finishes, because the empty text replaced it before a frame passed; the count rises
  // by one, not two.
  EXPECT_EQ(finished, 2);
}

// ---- hyperlink text ---------------------------------------------------------

class HyperlinkTest : public MeshEffectTest {
 protected:
  HyperlinkText* link_ = nullptr;
  std::vector<std::string> clicks_;

  // Each call makes a new text object, but clicks_ keeps what earlier ones reported. The frame at
  // the end builds the mesh and, with it, the link boxes.
  void Make(const std::string& s, float width = 400) {
    link_ = NewText<HyperlinkText>(s, width, 200);
    link_->jsOnHyperLinkClick = [this](std::string target) { clicks_.push_back(target); };
    Frame();
  }
  // Taps the middle of box b of link l (the text's object sits at the origin of an overlay).
  void TapBox(int l, int b) {
    // The event goes straight to the text, so neither the input module nor a raycast takes part.
    engine::PointerEvent e;
    e.position = link_->Links()[static_cast<size_t>(l)].BoxList[static_cast<size_t>(b)].Center();
    link_->OnPointerClick(e);
  }
};

TEST_F(HyperlinkTest, TwoLinksAreFoundInTheDisplayedTextAndATapReportsItsTarget) {
  Make("go <a href=one>first</a> and <a href=two>second</a>!");
  EXPECT_EQ(link_->Layout().shown, u"go first and second!");  // the mesh has no link tags
  EXPECT_EQ(link_->Mesh().VertexCount(), 4 * 20);
  const auto& links = link_->Links();
  ASSERT_EQ(links.size(), 2u);
  // Indexes count shown characters and the end is exclusive: "first" covers 3 to 7 in "go first
  // and second!", so its end is 8.
  EXPECT_EQ(links[0].StartIndex, 3);
  EXPECT_EQ(links[0].EndIndex, 8);
  EXPECT_EQ(links[1].StartIndex, 13);
  EXPECT_EQ(links[1].EndIndex, 19);
  EXPECT_EQ(links[1].Name, "two");
  ASSERT_EQ(links[1].BoxList.size(), 1u);
  // The box covers the glyphs of "second".
  EXPECT_NEAR(links[1].BoxList[0].x, link_->Mesh().GetVertex(4 * 13).position.x, 1e-4);

  TapBox(1, 0);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"two"}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Plain, "TextHyperlink :two"));

  // A miss: nothing, and no debug boxes unless asked for.
  engine::PointerEvent miss;
  miss.position = {-190, -90};
  link_->OnPointerClick(miss);
  EXPECT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(link_->GetSceneObject()->ChildCount(), 0);
  link_->_showTestBound = true;
  link_->OnPointerClick(miss);
  // One debug box for each link box, made by a click that hits nothing as well.
  ASSERT_EQ(link_->GetSceneObject()->ChildCount(), 2);
  EXPECT_EQ(link_->GetSceneObject()->Child(0)->Name(), "GOBoundBox[one]");
}

TEST_F(HyperlinkTest, AWrappedLinkHasABoxPerLineAndBothReportTheTarget) {
  // The rectangle fits "aaaa bbbb" but not "aaaa bbbb cccc".
  const engine::Font& f = *engine::Font::Default();
  // The advances of "aaaa bbbb" plus 2 units of slack, so the break falls inside the link at any
  // font metrics.
  const float width = 4 * f.CachedGlyph('a', 20)->advance + f.CachedGlyph(' ', 20)->advance +
                      4 * f.CachedGlyph('b', 20)->advance + 2;
  Make("aaaa <a href=wrap>bbbb cccc</a>", width);
  ASSERT_EQ(link_->Layout().lines.size(), 2u);
  const auto& links = link_->Links();
  ASSERT_EQ(links.size(), 1u);
  ASSERT_EQ(links[0].BoxList.size(), 2u);
  EXPECT_GT(links[0].BoxList[0].y, links[0].BoxList[1].y);  // the second line lies lower
  TapBox(0, 0);
  TapBox(0, 1);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"wrap", "wrap"}));
}

TEST_F(HyperlinkTest, AColourTaggedLinkIsMeasuredByItsShownTextAndAHitWithoutHandlerIsLogged) {
  Make("see <a href=red><color=#FF0000>red</color></a> now");
  const auto& links = link_->Links();
  ASSERT_EQ(links.size(), 1u);
  // "see " takes 0 to 3 and "red" 4 to 6; the colour tags inside the link add nothing.
  EXPECT_EQ(links[0].StartIndex, 4);
  EXPECT_EQ(links[0].EndIndex, 7);
  // Vertex 16 belongs to glyph 4, the "r" of the link.
  EXPECT_EQ(link_->Mesh().GetVertex(16).color, kRed);
  link_->jsOnHyperLinkClick = nullptr;
  TapBox(0, 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Plain, "TextHyperlink :red"));

  Make("no links <a href=>x</a> <a href=a b>y</a>");
  // Neither an empty target nor one with a space in it makes a link.
  EXPECT_TRUE(link_->Links().empty());
}

}  // namespace
