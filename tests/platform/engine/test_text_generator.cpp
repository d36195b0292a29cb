// The text generator on the default face's real metrics: markup, the quad
// rule, line breaks, alignment, overflow, spacing and preferred sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/testing.h"
#include "platform/engine/text/rich_text.h"
#include "platform/engine/text/text_generator.h"
#include "platform/engine/text/utf16.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

const Font& Face() { return *Font::Default(); }
float Advance(char32_t c, int size = 20) { return Face().CachedGlyph(c, size)->advance; }

TextSettings Box(float w, float h, TextAlignment a = TextAlignment::UpperLeft) {
  TextSettings s;
  s.fontSize = 20;
  s.rect = Rect(0, 0, w, h);
  s.alignment = a;
  return s;
}

bool ZeroArea(const GlyphQuad& q) {
  return q.Corner(0).position == q.Corner(1).position && q.Corner(1).position == q.Corner(2).position &&
         q.Corner(2).position == q.Corner(3).position;
}

TEST(RichTextTest, RecognisedTagsAreStrippedAndAppliedOthersShowAsWritten) {
  struct Case {
    const char* source;
    const char* shown;
  } cases[] = {
      {"<b>bold</b> <i>it</i>", "bold it"},
      {"<size=30>big</size>", "big"},
      {"<color=#FF0000>r</color><color=#00FF0080>g</color><color=red>n</color><color=\"blue\">q</color>", "rgnq"},
      {"<u>x</u>", "<u>x</u>"},                     // unknown tag
      {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},  // bad value; the stray closer shows too
      {"a</b>", "a</b>"},                             // nothing to close
      {"<size=0>x", "<size=0>x"},
      {"<b>open to the end", "open to the end"},
      {"1 < 2 > 0", "1 < 2 > 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToUtf8(StripRichText(ToUtf16(c.source))), c.shown) << c.source;

  const RichText rich = ParseRichText(u"a<color=#FF000080>b<size=30>c</size></color><color=lime>d</color>");
  ASSERT_EQ(rich.shown, u"abcd");
  EXPECT_FALSE(rich.styles[0].color);
  EXPECT_EQ(rich.styles[1].color->a, 0x80);
  EXPECT_EQ(rich.styles[2].size, 30);
  EXPECT_EQ(rich.styles[2].color->r, 255);
  EXPECT_EQ(rich.styles[3].color->g, 255);
  EXPECT_EQ(rich.styles[3].size, 0);
  EXPECT_EQ(ParseRichText(u"<b>x</b>", false).shown, u"<b>x</b>");  // rich text off
}

TEST(TextGeneratorTest, OneQuadPerUtf16UnitWithZeroAreaQuadsAtThePen) {
  ASSERT_TRUE(Face().HasCharacter(U'a'));
  ASSERT_FALSE(Face().HasCharacter(0xE000));  // a private-use character the face lacks
  // "a b", a line feed, a missing glyph, a character outside the BMP (two units), "c".
  const std::string text = "<color=#00FF00>a</color> b\n\xEE\x80\x80\xF0\x9F\x98\x80" "c";
  const TextLayout layout = TextGenerator::Generate(text, Box(500, 200));
  ASSERT_EQ(layout.shown.size(), 8u);
  ASSERT_EQ(layout.quads.size(), 8u);
  EXPECT_FALSE(ZeroArea(layout.quads[0]));
  EXPECT_TRUE(ZeroArea(layout.quads[1]));  // space
  EXPECT_TRUE(ZeroArea(layout.quads[3]));  // line feed
  EXPECT_TRUE(ZeroArea(layout.quads[4]));  // missing glyph
  EXPECT_TRUE(ZeroArea(layout.quads[6]));  // second unit of the pair
  EXPECT_FALSE(ZeroArea(layout.quads[7]));
  EXPECT_EQ(layout.quads[0].Corner(0).color, Color32(0, 255, 0, 255));
  EXPECT_EQ(layout.quads[2].Corner(0).color, Color32(255, 255, 255, 255));
  // The space's quad sits at the pen after "a"; "b" starts one space later.
  EXPECT_FLOAT_EQ(layout.quads[1].Corner(0).position.x, Advance('a'));
  EXPECT_FLOAT_EQ(layout.quads[2].Corner(0).position.x, Advance('a') + Advance(' ') + Face().CachedGlyph('b', 20)->bearingX);
  // Corners: top-left, top-right, bottom-right, bottom-left.
  const GlyphQuad& a = layout.quads[0];
  EXPECT_GT(a.Corner(0).position.y, a.Corner(3).position.y);
  EXPECT_GT(a.Corner(1).position.x, a.Corner(0).position.x);
  EXPECT_EQ(a.Corner(2).position.x, a.Corner(1).position.x);
  EXPECT_EQ(a.Corner(0).uv0, Vector4(0, 1, 0, 0));
  EXPECT_EQ(a.Corner(2).uv0, Vector4(1, 0, 0, 0));
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[1].startQuad, 4);
  const float lineHeight = Face().CachedMetrics(20).lineHeight;
  EXPECT_FLOAT_EQ(layout.lines[0].top - layout.lines[1].top, lineHeight);
}

TEST(TextGeneratorTest, WrapBreaksAtWordBoundariesPastTheWidthAndOverflowDoesNot) {
  const float aaa = 3 * Advance('a');
  TextSettings s = Box(aaa + Advance(' ') + Advance('b'), 200);  // "aaa b" fits, "aaa bbb" does not
  TextLayout wrapped = TextGenerator::Generate("aaa bbb", s);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_EQ(wrapped.lines[1].startQuad, 4);  // the space stays on the first line
  EXPECT_FLOAT_EQ(wrapped.lines[0].width, aaa);  // the trailing space does not count
  EXPECT_FLOAT_EQ(wrapped.quads[4].Corner(0).position.x, Face().CachedGlyph('b', 20)->bearingX);

  // A word wider than the rectangle breaks between its characters.
  TextLayout narrow = TextGenerator::Generate("aaaa", Box(Advance('a') * 2.5f, 200));
  EXPECT_EQ(narrow.lines.size(), 2u);

  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(TextGenerator::Generate("aaa bbb", s).lines.size(), 1u);
  EXPECT_FLOAT_EQ(TextGenerator::PreferredWidth("aaa bbb\nb", s), 6 * Advance('a') + Advance(' ') - 3 * Advance('a') + 3 * Advance('b'));
  s.horizontalOverflow = HorizontalWrapMode::Wrap;
  EXPECT_FLOAT_EQ(TextGenerator::PreferredHeight("aaa bbb", s), 2 * Face().CachedMetrics(20).lineHeight);
}

TEST(TextGeneratorTest, NineAlignmentsPlaceTheLineAndTheBlock) {
  const float w = 300, h = 100;
  const float line = Advance('a') + Advance('b');
  const FontMetrics m = Face().CachedMetrics(20);
  for (int a = 0; a < 9; ++a) {
    const TextLayout layout = TextGenerator::Generate("ab", Box(w, h, static_cast<TextAlignment>(a)));
    const float ax = a % 3 * 0.5f, ay = a / 3 * 0.5f;
    EXPECT_FLOAT_EQ(layout.quads[0].Corner(0).position.x,
                    (w - line) * ax + Face().CachedGlyph('a', 20)->bearingX) << a;
    EXPECT_FLOAT_EQ(layout.lines[0].top, h - (h - m.lineHeight) * ay) << a;
  }
}

TEST(TextGeneratorTest, VerticalOverflowAndLineSpacing) {
  const float lh = Face().CachedMetrics(20).lineHeight;
  TextSettings s = Box(300, lh * 1.5f);
  const TextLayout cut = TextGenerator::Generate("a\nb\nc", s);
  ASSERT_EQ(cut.quads.size(), 5u);
  EXPECT_TRUE(cut.lines[0].shown);
  EXPECT_FALSE(cut.lines[1].shown);
  EXPECT_TRUE(ZeroArea(cut.quads[2]));  // "b" is not shown, yet keeps its quad
  s.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_FALSE(ZeroArea(TextGenerator::Generate("a\nb\nc", s).quads[4]));

  s.lineSpacing = 2;
  const TextLayout spaced = TextGenerator::Generate("a\nb", s);
  EXPECT_FLOAT_EQ(spaced.lines[0].top - spaced.lines[1].top, 2 * lh);
}

// A text whose setter is taken over sees every writer's call.
class CountingText : public Text {
 public:
  int sets = 0;
  void SetText(std::string text) override {
    ++sets;
    Text::SetText(std::move(text));
  }
};

class TextComponentTest : public testing::EngineTest {};

TEST_F(TextComponentTest, SetterMarksTheMeshAndTheRebuildFollowsTheQuadRule) {
  SceneObject* o = SceneObject::Create<UIRect>("label");
  UIRect::Of(o)->SetSizeDelta({200, 50});
  auto* text = o->Add<CountingText>();
  Frame();
  const int before = text->MeshRebuildCount();
  static_cast<Text*>(text)->SetText("<b>hi</b> there");
  EXPECT_EQ(text->sets, 1);
  EXPECT_TRUE(text->MeshDirty());
  Frame();
  EXPECT_EQ(text->MeshRebuildCount(), before + 1);
  EXPECT_EQ(text->Mesh().VertexCount(), 4 * 8);
  EXPECT_EQ(text->Layout().shown, u"hi there");
  // Laid out in the rectangle (pivot in the middle): the first glyph starts at its left edge.
  EXPECT_NEAR(text->Mesh().GetVertex(0).position.x, -100 + Face().CachedGlyph('h', 14)->bearingX, 1e-4);

  // Without a UI rectangle there is no width to wrap at: one line.
  auto* loose = SceneObject::Create("loose")->Add<Text>();
  loose->SetText("one two three");
  loose->ForceRebuild();
  EXPECT_EQ(loose->Layout().lines.size(), 1u);
  EXPECT_EQ(loose->Mesh().VertexCount(), 4 * 13);
}

}  // namespace
}  // namespace engine
