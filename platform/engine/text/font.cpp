/*
 * Decodes UTF-8 and answers glyph, metric and kerning questions by passing them to a font face,
 * with sizes below 1 replaced by the font's default. Fonts created without a face share one
 * default face, which is opened when first needed. The cached lookups store what the plain ones
 * return, and MeasureWidth combines decoding, advances and kerning.
 */
#include "platform/engine/text/font.h"

#include "platform/engine/engine_log.h"

namespace engine {
namespace {

struct DefaultFaceState {
  // Changing the path must also reset `face` and `tried`, as SetDefaultFontPath does, or the old
  // result stays in use.
  std::string path = Font::kDefaultFontPath;
  std::shared_ptr<FontFace> face;
  bool tried = false;
};

DefaultFaceState& DefaultState() {
  // Never deleted, so it can still be used while other static objects are destroyed at exit.
  static auto* state = new DefaultFaceState();
  return *state;
}

}  // namespace

char32_t NextCodepoint(std::string_view s, size_t* at) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(*at);
  // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one, such
  // as a stray continuation byte.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || *at + length > s.size()) {
    ++*at;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload bits. For C3 A9, length 2 gives the mask 1F and cp 3; the
  // loop then makes 3 << 6 | 29 = E9 (all hex).
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = b(*at + i);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is read again as a possible
      // start.
      ++*at;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  *at += length;
  return cp;
}

char32_t FirstCodepoint(std::string_view utf8) {
  size_t at = 0;
  return utf8.empty() ? 0 : NextCodepoint(utf8, &at);
}

Font::Font(std::string name, std::shared_ptr<FontFace> face, int size)
    : Object(std::move(name)), face_(std::move(face)), defaultSize_(size < 1 ? kDefaultSize : size) {}

std::shared_ptr<Font> Font::Create(std::string name, int defaultSize) {
  return Create(std::move(name), nullptr, defaultSize);
}

std::shared_ptr<Font> Font::Create(std::string name, std::shared_ptr<FontFace> face, int defaultSize) {
  if (!face) face = DefaultFace();
  return std::shared_ptr<Font>(new Font(std::move(name), std::move(face), defaultSize));
}

const std::shared_ptr<Font>& Font::Default() {
  // Takes the default face in force at the first call and keeps it, whatever path is set later.
  static auto* font = new std::shared_ptr<Font>(Create("Default"));
  return *font;
}

std::shared_ptr<FontFace> Font::DefaultFace() {
  DefaultFaceState& state = DefaultState();
  if (!state.tried) {
    // Set before opening, so a failed file is neither retried nor logged again until the path
    // changes.
    state.tried = true;
    std::string why;
    state.face = FontFace::FromFile(state.path, &why);
    if (!state.face) EngineLog::Error("the default font " + state.path + " cannot be opened: " + why);
  }
  return state.face;
}

void Font::SetDefaultFontPath(std::string path) {
  DefaultFaceState& state = DefaultState();
  state.path = std::move(path);
  // Fonts already created hold their own pointer to the old face and keep using it.
  state.face.reset();
  state.tried = false;
}

const std::string& Font::DefaultFontPath() { return DefaultState().path; }

std::string Font::FamilyName() const { return face_ ? face_->Family() : std::string(); }
std::string Font::StyleName() const { return face_ ? face_->Style() : std::string(); }

FontMetrics Font::Metrics(int size) const { return face_ ? face_->Metrics(SizeOr(size)) : FontMetrics{}; }

bool Font::HasCharacter(char32_t codepoint) const { return face_ && face_->HasGlyph(codepoint); }

std::optional<GlyphMetrics> Font::GetCharacterInfo(char32_t codepoint, int size) const {
  if (!face_) return std::nullopt;
  return face_->Glyph(codepoint, SizeOr(size));
}

std::optional<GlyphRaster> Font::RasterizeCharacter(char32_t codepoint, int size) const {
  if (!face_) return std::nullopt;
  return face_->Rasterize(codepoint, SizeOr(size));
}

float Font::Kerning(char32_t left, char32_t right, int size) const {
  return face_ ? face_->Kerning(left, right, SizeOr(size)) : 0.0f;
}

const GlyphMetrics* Font::CachedGlyph(char32_t codepoint, int size) const {
  // Resolved before the key is made, so size 0 and the default size share one entry.
  size = SizeOr(size);
  // 21 bits hold every Unicode code point. Size 14 and 'A' (65) give 14 * 2097152 + 65 = 29360193.
  const uint64_t key = static_cast<uint64_t>(size) << 21 | static_cast<uint64_t>(codepoint & 0x1FFFFF);
  auto it = glyphCache_.find(key);
  // Entries are not removed, and unordered_map keeps elements in place when it grows, so returned
  // pointers stay valid.
  if (it == glyphCache_.end()) it = glyphCache_.emplace(key, GetCharacterInfo(codepoint, size)).first;
  return it->second ? &*it->second : nullptr;
}

const FontMetrics& Font::CachedMetrics(int size) const {
  size = SizeOr(size);
  auto it = metricsCache_.find(size);
  if (it == metricsCache_.end()) it = metricsCache_.emplace(size, Metrics(size)).first;
  return it->second;
}

float Font::MeasureWidth(std::string_view utf8, int size) const {
  float width = 0;
  char32_t previous = 0;
  for (size_t at = 0; at < utf8.size();) {
    const char32_t cp = NextCodepoint(utf8, &at);
    if (auto glyph = GetCharacterInfo(cp, size)) {
      if (previous) width += Kerning(previous, cp, size);
      width += glyph->advance;
      previous = cp;
    } else {
      // A missing character breaks the pair, so its neighbours are not kerned across it.
      previous = 0;
    }
  }
  return width;
}

}  // namespace engine
