// Textures, render textures and fonts, and the members of the raw image, the
// camera and the UI text that hold them.
#include <memory>
#include <stdexcept>

#include "platform/engine/engine_log.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/text/font.h"
#include "platform/engine/ui/graphic.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert_media.h"
#include "script/binding/types/tables.h"

namespace binding::types {

using engine::Font;
using engine::GlyphMetrics;
using engine::RenderTexture;
using engine::Texture;
using engine::Texture2D;

namespace {

// --- textures ---

std::string TextureName(Texture& t) { return t.Name(); }
int TextureWidth(Texture& t) { return t.Width(); }
int TextureHeight(Texture& t) { return t.Height(); }

// Bound with CtorWith, so a script's new Texture2D(64, 32) runs this factory with width 64 and
// height 32.
Texture2D* NewTexture2D(int width, int height) { return Texture2D::Create(width, height); }
// False for data that is not a PNG: logged, the texture unchanged.
bool LoadImage(Texture2D& t, std::vector<uint8_t> png) {
  // Receives the reason for a failure, which goes to the log; the script itself sees only false.
  std::string why;
  if (t.LoadImage(png, &why)) return true;
  // The texture's name is added only when it has one: a reason of "bad data" for a texture named
  // Hero logs "LoadImage: bad data (texture Hero)", and without a name the part in brackets is
  // left out.
  engine::EngineLog::Error("LoadImage: " + why + (t.Name().empty() ? "" : " (texture " + t.Name() + ")"));
  return false;
}
std::vector<uint8_t> EncodeToPNG(Texture2D& t) { return t.EncodeToPNG(); }
bool Unapplied(Texture2D& t) { return t.HasUnappliedChanges(); }

RenderTexture* NewRenderTexture(int width, int height, int depth) { return RenderTexture::Create(width, height, depth); }
// The form with four arguments; the one above takes three and leaves the format to Create. The
// cast takes the number as it is, so format must be the numeric value of an
// engine::RenderTextureFormat member.
RenderTexture* NewRenderTextureOf(int width, int height, int depth, int format) {
  return RenderTexture::Create(width, height, depth, static_cast<engine::RenderTextureFormat>(format));
}
int Depth(RenderTexture& t) { return t.Depth(); }
// Reverses the cast in NewRenderTextureOf, so a format read from one texture can be passed to the
// constructor of another.
int Format(RenderTexture& t) { return static_cast<int>(t.Format()); }
// RenderTexture::Create is overloaded, with static factories beside this member, so its plain
// address would be ambiguous; the wrapper picks the one without arguments.
bool CreateStorage(RenderTexture& t) { return t.Create(); }

// --- fonts ---

std::string FontName(Font& f) { return f.Name(); }
int FontSize(Font& f) { return f.DefaultSize(); }
std::string Family(Font& f) { return f.FamilyName(); }
std::string Style(Font& f) { return f.StyleName(); }
// This and the metrics below take the size to measure at; the font's default size, read as
// fontSize, is not filled in for the caller.
float Ascent(Font& f, int size) { return f.Ascent(size); }
float Descent(Font& f, int size) { return f.Descent(size); }
float LineHeight(Font& f, int size) { return f.LineHeight(size); }
// Only the first code point of the text counts, so "AB" asks about A alone.
bool HasCharacter(Font& f, std::string ch) { return f.HasCharacter(engine::FirstCodepoint(ch)); }
// Null for a character the font lacks.
std::shared_ptr<GlyphMetrics> CharacterInfo(Font& f, std::string ch, int size) {
  auto glyph = f.GetCharacterInfo(engine::FirstCodepoint(ch), size);
  // The metrics are copied into an object of their own, so what the script holds does not depend
  // on the font's storage.
  return glyph ? std::make_shared<GlyphMetrics>(*glyph) : nullptr;
}
// The order matters: left is the character that comes first in the text. As in HasCharacter,
// further characters in either argument are ignored.
float Kerning(Font& f, std::string left, std::string right, int size) {
  return f.Kerning(engine::FirstCodepoint(left), engine::FirstCodepoint(right), size);
}
float MeasureWidth(Font& f, std::string text, int size) { return f.MeasureWidth(text, size); }
std::shared_ptr<Font> DefaultFont() { return Font::Default(); }

// --- holders ---

Texture* RawTexture(engine::RawImage& r) { return r.texture.Get(); }
// Replaces the reference only; adjusting the size is a separate SetNativeSize call.
void SetRawTexture(engine::RawImage& r, Texture* t) { r.texture = t; }
void RawNativeSize(engine::RawImage& r) { r.SetNativeSize(); }



}  // namespace

// All three properties lack a setter. Scripts cannot construct this class directly and create one
// of the derived textures instead.
BindingTable TextureTable() {
  return Class<Texture>("Texture", true)
      .NoCtor()
      .Property<&TextureName>("name")
      .Property<&TextureWidth>("width")
      .Property<&TextureHeight>("height")
      .Build();
}

// name, width and height come from the Texture base. LoadImage goes through the wrapper, which
// turns the error text into a log line.
BindingTable Texture2DTable() {
  return Class<Texture2D>("Texture2D", true)
      .Base<Texture>()
      .CtorWith<&NewTexture2D>()
      .Method<&Texture2D::GetPixel>("GetPixel")
      .Method<&Texture2D::SetPixel>("SetPixel")
      .Method<&Texture2D::Apply>("Apply")
      .Method<&LoadImage>("LoadImage")
      .Method<&EncodeToPNG>("EncodeToPNG")
      .Property<&Unapplied>("hasUnappliedChanges")
      .Build();
}

// The two constructors are told apart by argument count, three or four.
BindingTable RenderTextureTable() {
  return Class<RenderTexture>("RenderTexture", true)
      .Base<Texture>()
      .CtorWith<&NewRenderTexture>()
      .CtorWith<&NewRenderTextureOf>()
      .Property<&Depth>("depth")
      .Property<&Format>("format")
      .Method<&CreateStorage>("Create")
      .Method<&RenderTexture::Release>("Release")
      .Method<&RenderTexture::IsCreated>("IsCreated")
      .Build();
}

// Scripts know GlyphMetrics as CharacterInfo. The fields are read-only, in keeping with an object
// that is a copy: a write would not reach the font.
BindingTable CharacterInfoTable() {
  return Class<GlyphMetrics>("CharacterInfo", true)
      .NoCtor()
      .ReadOnlyField<&GlyphMetrics::advance>("advance")
      .ReadOnlyField<&GlyphMetrics::bearingX>("bearingX")
      .ReadOnlyField<&GlyphMetrics::bearingY>("bearingY")
      .ReadOnlyField<&GlyphMetrics::width>("width")
      .ReadOnlyField<&GlyphMetrics::height>("height")
      .Build();
}

// Has no constructor; this table's own way to a font is the static defaultFont.
BindingTable FontTable() {
  return Class<Font>("Font", true)
      .NoCtor()
      .Property<&FontName>("name")
      .Property<&FontSize>("fontSize")
      .Property<&Family>("familyName")
      .Property<&Style>("styleName")
      .Method<&Ascent>("GetAscent")
      .Method<&Descent>("GetDescent")
      .Method<&LineHeight>("GetLineHeight")
      .Method<&HasCharacter>("HasCharacter")
      .Method<&CharacterInfo>("GetCharacterInfo")
      .Method<&Kerning>("GetKerning")
      .Method<&MeasureWidth>("MeasureWidth")
      .StaticProperty<&DefaultFont>("defaultFont")
      .Build();
}

// texture is typed as the base Texture, so a Texture2D and a RenderTexture can both be assigned.
BindingTable RawImageTable() {
  return Class<engine::RawImage>("RawImage", true)
      .Base<engine::Graphic>()
      .NoCtor()
      .Property<&RawTexture, &SetRawTexture>("texture")
      .Method<&RawNativeSize>("SetNativeSize")
      .Build();
}

}  // namespace binding::types
