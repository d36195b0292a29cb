// Textures (PNG in and out, pixels bottom row first, apply), render textures
// and camera targets, fonts over the test font, and animation curves.
#include <gtest/gtest.h>

#include "platform/engine/animation_curve.h"
#include "platform/engine/loose_objects.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "platform/engine/text/font.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "tests/platform/engine/media_samples.h"

namespace engine {
namespace {

using testing::EngineTest;

// Adds nothing to EngineTest; it only gives these tests a suite name of their own.
class MediaTest : public EngineTest {};

TEST_F(MediaTest, PngDecodesWithRowZeroAtTheBottomAndEncodesBack) {
  std::string why;
  Texture2D* t = Texture2D::FromPng(media_samples::Png(3, 2), "pic", &why);
  ASSERT_NE(t, nullptr) << why;
  EXPECT_EQ(t->Width(), 3);
  EXPECT_EQ(t->Height(), 2);
  EXPECT_EQ(t->Name(), "pic");
  // In these samples red follows the column and green the row, so a decoder that kept the file's
  // top row first would show green 0 here.
  EXPECT_EQ(t->GetPixel32(2, 1), Color32(2, 1, 7, 255));
  // Each coordinate is clamped by itself: 9 becomes column 2 and -4 becomes row 0.
  EXPECT_EQ(t->GetPixel32(9, -4), Color32(2, 0, 7, 255));  // outside: nearest edge pixel
  EXPECT_FALSE(t->HasUnappliedChanges());
  // Set, apply, encode, decode: the same pixels come back.
  t->SetPixel(0, 0, Color(1, 0.5f, 0, 0.5f));
  EXPECT_EQ(t->GetPixel32(0, 0), Color32(255, 128, 0, 128));
  EXPECT_TRUE(t->HasUnappliedChanges());
  // The texture keeps two sets of pixels: SetPixel changes the working set, and AppliedPixels
  // still returns the older one until Apply. Index 0 is pixel (0, 0).
  EXPECT_NE(t->AppliedPixels()[0], t->GetPixel32(0, 0));  // not shown before Apply
  t->Apply();
  EXPECT_EQ(t->AppliedPixels()[0], Color32(255, 128, 0, 128));
  // The half-transparent pixel makes the round trip strict: an encoder that multiplied colour by
  // alpha would bring red back as 128 and not 255.
  Texture2D* back = Texture2D::FromPng(t->EncodeToPNG(), "back", &why);
  ASSERT_NE(back, nullptr) << why;
  EXPECT_EQ(back->GetPixels32(), t->GetPixels32());
}

TEST_F(MediaTest, DamagedPngIsRefusedAndLeavesTheTextureAsItWas) {
  std::vector<uint8_t> png = media_samples::Png(4, 4);
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
  };
  // Half the file still begins like a proper PNG, so the failure has to be noticed in the middle
  // of reading.
  std::vector<uint8_t> cut(png.begin(), png.begin() + png.size() / 2);
  std::vector<uint8_t> flipped = png;
  flipped[flipped.size() / 2] ^= 0xFF;  // inside the image data: its CRC fails
  const Case cases[] = {{"empty", {}}, {"not a PNG", {'h', 'i'}}, {"cut", cut}, {"flipped", flipped}};
  // A small texture with one marked pixel shows whether a failed load has touched the size or the
  // contents.
  Texture2D* kept = Texture2D::Create(2, 2);
  kept->SetPixel32(1, 1, Color32(9, 9, 9, 9));
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(Texture2D::FromPng(c.data, "x", &why), nullptr) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    // The same bytes go through both entry points: FromPng answers with null, LoadImage with
    // false, and both must give a reason. LoadImage must not change its target until the data has
    // proved good.
    EXPECT_FALSE(kept->LoadImage(c.data, &why)) << c.what;
    EXPECT_EQ(kept->Width(), 2);
    EXPECT_EQ(kept->GetPixel32(1, 1), Color32(9, 9, 9, 9));
  }
  // A good image replaces size and pixels.
  EXPECT_TRUE(kept->LoadImage(png));
  EXPECT_EQ(kept->Width(), 4);
}

TEST_F(MediaTest, TextureSizesAndPixelListsAreChecked) {
  EXPECT_THROW(Texture2D::Create(0, 4), std::invalid_argument);
  // One past the largest side is the first size refused; zero is refused at the other end.
  EXPECT_THROW(Texture2D::Create(4, kMaxImageSide + 1), std::invalid_argument);
  Texture2D* t = Texture2D::Create(2, 1);
  // A 2 by 1 texture takes exactly two pixels, so a list of three is refused and not cut short.
  EXPECT_THROW(t->SetPixels32(std::vector<Color32>(3)), std::invalid_argument);
  // Writing differs from reading here: a read outside goes to the nearest edge pixel, a write
  // outside is dropped and does not even mark the texture as changed.
  t->SetPixel32(5, 5, Color32(1, 2, 3, 4));  // outside: ignored
  EXPECT_FALSE(t->HasUnappliedChanges());
  EXPECT_EQ(t->GetPixel32(0, 0), Color32(0, 0, 0, 0));
}

TEST_F(MediaTest, LooseTexturesLiveUntilDestroyed) {
  Texture2D* t = Texture2D::Create(1, 1);
  Ref<Texture2D> held(t);
  // Taken after Create, so the texture itself is counted, which explains the "before - 1" at the
  // end. A difference is compared because other loose objects may be alive.
  const size_t before = detail::LooseObjectCount();
  Frame();
  EXPECT_TRUE(held);  // frames do not take it
  // Destroy only files a request; the following Frame carries it out.
  Destroy(t);
  Frame();
  EXPECT_FALSE(held);
  EXPECT_EQ(detail::LooseObjectCount(), before - 1);
}

TEST_F(MediaTest, RenderTextureStorageAndCameraTarget) {
  // Depth accepts only certain values: 12 is refused, while 24 passes on the next line.
  EXPECT_THROW(RenderTexture::Create(8, 8, 12), std::invalid_argument);
  RenderTexture* rt = RenderTexture::Create(200, 100, 24, RenderTextureFormat::ARGBHalf);
  EXPECT_EQ(rt->Depth(), 24);
  EXPECT_EQ(rt->Format(), RenderTextureFormat::ARGBHalf);
  // Create with a size only describes the texture; its storage comes later.
  EXPECT_FALSE(rt->IsCreated());
  auto* camera = SceneObject::Create("cam")->Add<Camera>();
  camera->SetTargetTexture(rt);
  EXPECT_TRUE(rt->IsCreated());  // made when a camera takes it
  EXPECT_EQ(camera->PixelRect(), Rect(0, 0, 200, 100));
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  rt->Release();
  EXPECT_FALSE(rt->IsCreated());
  EXPECT_TRUE(rt->Create());
  // One creation came from the camera taking the texture, the other from the explicit call after
  // Release.
  EXPECT_EQ(rt->CreateCount(), 2);
  // The camera still targets the texture at this point, so its reference has to read null
  // afterwards and not point at a dead object.
  DestroyImmediate(rt);
  EXPECT_EQ(camera->TargetTexture(), nullptr);  // back to the screen
}

TEST_F(MediaTest, RawImageHoldsATextureByReference) {
  SceneObject* o = SceneObject::Create<UIRect>("raw");
  auto* raw = o->Add<RawImage>();
  EXPECT_EQ(raw->TextureName(), "");
  // Must be harmless while no texture is set.
  raw->SetNativeSize();  // no texture: nothing
  Texture2D* t = Texture2D::Create(30, 20, "photo");
  raw->texture = t;
  raw->SetNativeSize();
  EXPECT_EQ(UIRect::Of(o)->SizeDelta(), Vector2(30, 20));
  EXPECT_EQ(raw->TextureName(), "photo");
  // The component refers to the texture without owning it, so the texture can be destroyed under
  // it and the reference then reads null.
  DestroyImmediate(t);
  EXPECT_EQ(raw->texture.Get(), nullptr);
}

TEST_F(MediaTest, DefaultFontMetricsGlyphsAndKerning) {
  const auto& font = Font::Default();
  ASSERT_NE(font->Face(), nullptr);
  EXPECT_EQ(font->FamilyName(), "DejaVu Sans");
  EXPECT_EQ(font->StyleName(), "Book");
  const FontMetrics m = font->Metrics(32);
  EXPECT_GT(m.ascent, 20);
  // Descent is measured downwards from the baseline and is negative, so ascent minus descent is
  // the full height: 30 and -8, for instance, would give 38.
  EXPECT_LT(m.descent, -4);
  EXPECT_GE(m.lineHeight, m.ascent - m.descent);
  // Lengths scale with the size: unhinted.
  EXPECT_NEAR(font->Metrics(64).ascent, 2 * m.ascent, 1e-3);
  auto w = font->GetCharacterInfo(U'W', 32);
  auto i = font->GetCharacterInfo(U'i', 32);
  // Either lookup can come back empty, so both are checked before they are dereferenced.
  ASSERT_TRUE(w && i);
  EXPECT_GT(w->advance, i->advance);
  EXPECT_NEAR(font->GetCharacterInfo(U'W', 64)->advance, 2 * w->advance, 0.05);
  EXPECT_LT(font->Kerning(U'A', U'V', 32), 0);  // the pair is pulled together
  // The second code point has no glyph in this font, so there is no pair to adjust.
  EXPECT_EQ(font->Kerning(U'A', 0x10FFFD, 32), 0);
  // The width is the sum of the advances plus the kerning between neighbours, with none after the
  // last character.
  EXPECT_NEAR(font->MeasureWidth("AV", 32),
              font->GetCharacterInfo(U'A', 32)->advance + font->GetCharacterInfo(U'V', 32)->advance +
                  font->Kerning(U'A', U'V', 32),
              1e-4);
  EXPECT_THROW(font->Metrics(kMaxFontSize + 1), std::invalid_argument);
}

TEST_F(MediaTest, GlyphRasterCoversTheGlyphBottomRowFirst) {
  auto raster = Font::Default()->RasterizeCharacter(U'T', 40);
  ASSERT_TRUE(raster);
  ASSERT_GT(raster->width, 0);
  ASSERT_GT(raster->height, 0);
  EXPECT_EQ(raster->coverage.size(), static_cast<size_t>(raster->width * raster->height));
  // A 'T': its top row is solid across, its bottom row only in the middle.
  const int belowTop = raster->height - 2;  // the very edge rows are partly covered
  // A quarter of the way in lies under the bar but beside the stem, so this column is inked near
  // the top and blank in row 0. With the rows the other way up, both checks would fail.
  EXPECT_GT(raster->At(raster->width / 4, belowTop), 128);
  EXPECT_EQ(raster->At(raster->width / 4, 0), 0);
  EXPECT_GT(raster->At(raster->width / 2, 0), 128);
  auto space = Font::Default()->RasterizeCharacter(U' ', 40);
  ASSERT_TRUE(space);  // a glyph with no ink: an empty raster that still advances
  EXPECT_EQ(space->coverage.size(), 0u);
  EXPECT_GT(space->advance, 0);
}

TEST_F(MediaTest, MissingGlyphsAndDamagedFontFiles) {
  const auto& font = Font::Default();
  constexpr char32_t kUnassigned = 0x10FFFD;  // a private-use code point the font lacks
  EXPECT_FALSE(font->HasCharacter(kUnassigned));
  EXPECT_FALSE(font->GetCharacterInfo(kUnassigned, 20));
  EXPECT_FALSE(font->RasterizeCharacter(kUnassigned, 20));
  // The four bytes are the UTF-8 form of kUnassigned. A character without a glyph adds no width,
  // so the text measures the same as "a" alone.
  EXPECT_NEAR(font->MeasureWidth("a\xf4\x8f\xbf\xbd", 20), font->GetCharacterInfo(U'a', 20)->advance, 1e-4);

  std::vector<uint8_t> bytes = media_samples::FontBytes();
  // Begins like a real font but breaks off after 64 bytes, unlike the junk, which is wrong from
  // its first byte.
  std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 64);
  std::vector<uint8_t> junk(4096, 0x5A);
  for (const auto& data : {std::vector<uint8_t>{}, cut, junk}) {
    std::string why;
    EXPECT_EQ(FontFace::FromBytes(data, &why), nullptr);
    EXPECT_FALSE(why.empty());
  }
  // A missing default file: fonts answer zeros, and it is logged.
  const std::string path = Font::DefaultFontPath();
  Font::SetDefaultFontPath("/nonexistent/font.ttf");
  // Create still returns a font object when the file cannot be opened, so callers need not check
  // for null, but its Face is null.
  auto orphan = Font::Create("orphan");
  EXPECT_EQ(orphan->Face(), nullptr);
  EXPECT_EQ(orphan->LineHeight(20), 0);
  EXPECT_FALSE(orphan->HasCharacter(U'a'));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "/nonexistent/font.ttf"));
  // The default path is shared by the whole process; left as it is, later fonts would be looked
  // for in the missing file.
  Font::SetDefaultFontPath(path);
}

TEST_F(MediaTest, CurvePayloadsAndEvaluation) {
  AnimationCurve curve;
  std::string why;
  ASSERT_TRUE(AnimationCurve::Parse(media_samples::kCurve, &curve, &why)) << why;
  EXPECT_FLOAT_EQ(curve.Duration(), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);  // held before the first key
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(5), 2);   // and after the last
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(0.25f), 0.25f);
  // A curve without keys evaluates to 0 at any time.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
  // The parser is strict: it refuses a wrong top-level type, missing keys or values, a number
  // given as a string, unknown fields at either level and JSON that breaks off.
  const char* bad[] = {"[]", "{}", R"({"keys":[{"time":0}]})", R"({"keys":[{"time":0,"value":"1"}]})",
                       R"({"keys":[],"extra":1})", R"({"keys":[{"time":0,"value":1,"speed":2}]})", "{"};
  for (const char* payload : bad) EXPECT_FALSE(AnimationCurve::Parse(payload, &curve, &why)) << payload;
}

}  // namespace
}  // namespace engine
