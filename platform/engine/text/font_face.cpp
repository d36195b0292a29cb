/*
 * Opens a scalable font from memory through FreeType and reads its metrics, outlines, rasters and
 * kerning. FromFile loads the whole file and hands it to FromBytes, which checks the face before a
 * FontFace can exist. The FreeType face holds one current size and one glyph slot, so queries that
 * take a size set it first, and glyph results are copied out before another load replaces them.
 */
#include "platform/engine/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {
namespace {

// One library for the process: faces are opened and used on the main thread.
FT_Library Library() {
  // Created on first use and kept for the process. If initialisation throws, the static stays
  // unset and the next call tries again.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType could not be initialised");
    return made;
  }();
  return library;
}

std::string ErrorText(FT_Error code) {
  const char* text = FT_Error_String(code);
  // FreeType returns null here when it was built without error strings.
  return text ? text : "FreeType error " + std::to_string(code);
}

// 26.6 fixed point counts 64ths of a pixel, so 96 becomes 1.5.
float Pixels(FT_Pos value26_6) { return static_cast<float>(value26_6) / 64.0f; }

// No hinting keeps lengths proportional to the size; no bitmap skips embedded bitmaps so that the
// outline is used.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

}  // namespace

struct FontFace::Impl {
  // Must stay unchanged and in place while the face is open. The destructor body closes the face
  // before this member is freed.
  std::vector<uint8_t> bytes;  // FreeType reads the face from this memory
  FT_Face face = nullptr;

  ~Impl() {
    if (face) FT_Done_Face(face);
  }

  void SetSize(int size) const {
    if (size < 1 || size > kMaxFontSize)
      throw std::invalid_argument("font size " + std::to_string(size) + " is outside 1.." +
                                  std::to_string(kMaxFontSize));
    // A width of 0 means the same as the height.
    FT_Error e = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    if (e != 0) throw std::runtime_error("font size " + std::to_string(size) + ": " + ErrorText(e));
  }
  FT_UInt Index(char32_t codepoint) const { return FT_Get_Char_Index(face, codepoint); }
  // Loads a glyph at the current size; false when FreeType cannot.
  bool Load(FT_UInt index, FT_Int32 extra = 0) const { return FT_Load_Glyph(face, index, kLoadFlags | extra) == 0; }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  FT_Face f = impl_->face;
  // FreeType leaves these names null when the font has none, and a std::string cannot be built
  // from null.
  family_ = f->family_name ? f->family_name : "";
  style_ = f->style_name ? f->style_name : "";
}

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromBytes(std::vector<uint8_t> bytes, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  if (impl->bytes.empty()) {
    if (error) *error = "no font data";
    return nullptr;
  }
  FT_Error e = FT_New_Memory_Face(Library(), impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()), 0,
                                  &impl->face);
  if (e != 0) {
    // Keeps ~Impl from closing a face that was never opened.
    impl->face = nullptr;
    if (error) *error = "not a font file: " + ErrorText(e);
    return nullptr;
  }
  // Only outline fonts scale to every size; a bitmap-only face is refused.
  if (!FT_IS_SCALABLE(impl->face) || !impl->face->charmap) {
    if (error) *error = "not a scalable font with a character map";
    // Dropping `impl` here closes the face that did open.
    return nullptr;
  }
  // The constructor is private, so make_shared cannot reach it.
  return std::shared_ptr<FontFace>(new FontFace(std::move(impl)));
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(std::move(bytes), error);
}

int FontFace::GlyphCount() const { return static_cast<int>(impl_->face->num_glyphs); }

FontMetrics FontFace::Metrics(int size) const {
  impl_->SetSize(size);
  // Scaled from the design units so that no hinting rounds them.
  const FT_Face f = impl_->face;
  // At size 16, with 2048 units per em, an ascender of 1536 gives 1536 * 16 / 2048 = 12 pixels.
  const float scale = static_cast<float>(size) / static_cast<float>(f->units_per_EM);
  return {f->ascender * scale, f->descender * scale, f->height * scale};
}

// FreeType gives index 0 for a character the character map lacks.
bool FontFace::HasGlyph(char32_t codepoint) const { return impl_->Index(codepoint) != 0; }

std::optional<GlyphMetrics> FontFace::Glyph(char32_t codepoint, int size) const {
  impl_->SetSize(size);
  const FT_UInt index = impl_->Index(codepoint);
  if (index == 0 || !impl_->Load(index)) return std::nullopt;
  const FT_Glyph_Metrics& m = impl_->face->glyph->metrics;
  return GlyphMetrics{Pixels(impl_->face->glyph->advance.x), Pixels(m.horiBearingX), Pixels(m.horiBearingY),
                      Pixels(m.width), Pixels(m.height)};
}

std::optional<GlyphRaster> FontFace::Rasterize(char32_t codepoint, int size) const {
  impl_->SetSize(size);
  const FT_UInt index = impl_->Index(codepoint);
  // FT_LOAD_RENDER also draws the outline into the slot's bitmap, which the code below reads.
  if (index == 0 || !impl_->Load(index, FT_LOAD_RENDER)) return std::nullopt;
  const FT_GlyphSlot slot = impl_->face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // The copy below needs one byte per pixel. A glyph without ink, such as a space, has no rows and
  // passes: it gives empty coverage but a real advance.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) return std::nullopt;
  GlyphRaster out;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.advance = Pixels(slot->advance.x);
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  // FreeType's rows run top down (pitch may be negative); ours bottom up.
  for (int row = 0; row < out.height; ++row) {
    // Source rows are `pitch` bytes apart, which may be more than the width because of padding;
    // our rows are packed at exactly the width.
    const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    // With a height of 3, source row 0 lands in row 2 and source row 2 in row 0.
    std::copy(src, src + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(out.height - 1 - row) * out.width);
  }
  return out;
}

float FontFace::Kerning(char32_t left, char32_t right, int size) const {
  impl_->SetSize(size);
  const FT_UInt a = impl_->Index(left);
  const FT_UInt b = impl_->Index(right);
  if (a == 0 || b == 0 || !FT_HAS_KERNING(impl_->face)) return 0;
  FT_Vector delta{0, 0};
  // Unfitted kerning is scaled but not rounded to whole pixels, in keeping with the unhinted
  // advances.
  if (FT_Get_Kerning(impl_->face, a, b, FT_KERNING_UNFITTED, &delta) != 0) return 0;
  return Pixels(delta.x);
}

}  // namespace engine
