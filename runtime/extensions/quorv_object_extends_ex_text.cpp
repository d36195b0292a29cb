// QuorvObjectExtends_Ex::DrawText: glyph pixels from a font atlas into a picture.
#include "runtime/extensions/quorv_object_extends_ex.h"
#include "runtime/text/utf.h"

void QuorvObjectExtends_Ex::DrawText(extensions::PixelBuffer& tx, std::string_view sText,
                                     const extensions::GlyphFont& myFont) {
  int penX = kDrawTextOrigin;
  // The loop has no increment: DecodeUtf8At has to move pos past each character, so the continue
  // below can skip one without a glyph.
  for (size_t pos = 0; pos < sText.size();) {
    const extensions::Glyph* glyph = myFont.Find(text::DecodeUtf8At(sText, &pos));
    if (!glyph) continue;
    for (int row = 0; row < glyph->height; ++row) {
      for (int column = 0; column < glyph->width; ++column) {
        tx.SetPixel(penX + column, kDrawTextOrigin + row, myFont.atlas.GetPixel(glyph->x + column, glyph->y + row));
      }
    }
    // With advances 9 and 7, glyphs start at x 10, 19 and 26, whatever their widths.
    penX += glyph->advance;
  }
}
