// Textures, render textures, fonts and the skeletal-animation runtime
// (skeleton data, the animation state, and the scene and UI skeleton
// components, which share one declaration of their members).
#include <memory>
#include <stdexcept>

#include "platform/engine/engine_log.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/engine/text/font.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert_media.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

using engine::Font;
using engine::GlyphMetrics;
using engine::RenderTexture;
using engine::SkeletonData;
using engine::SkeletonRuntime;
using engine::SkeletonState;
using engine::Texture;
using engine::Texture2D;

namespace {


// --- textures ---

std::string TextureName(Texture& t) { return t.Name(); }
// Size and name are bound on the base class, so Texture2D and RenderTexture take them from Texture
// and do not list them again.
int TextureWidth(Texture& t) { return t.Width(); }
int TextureHeight(Texture& t) { return t.Height(); }

// The pointer comes from the texture class's own factory, not from make_shared as with curves, and
// this function takes no ownership of it.
Texture2D* NewTexture2D(int width, int height) { return Texture2D::Create(width, height); }
// False for data that is not a PNG: logged, the texture unchanged.
bool LoadImage(Texture2D& t, std::vector<uint8_t> png) {
  // Receives the reason when decoding fails; it is used for the log message alone.
  std::string why;
  if (t.LoadImage(png, &why)) return true;
  // The texture is named in the message if it has a name. With the reason "bad header" and a
  // texture called icon, the log reads "LoadImage: bad header (texture icon)"; for an unnamed
  // texture the part in brackets is left out.
  engine::EngineLog::Error("LoadImage: " + why + (t.Name().empty() ? "" : " (texture " + t.Name() + ")"));
  return false;
}
std::vector<uint8_t> EncodeToPNG(Texture2D& t) { return t.EncodeToPNG(); }
bool Unapplied(Texture2D& t) { return t.HasUnappliedChanges(); }

// Leaves the format to the default of RenderTexture::Create; the four-argument constructor below
// sets it.
RenderTexture* NewRenderTexture(int width, int height, int depth) { return RenderTexture::Create(width, height, depth); }
RenderTexture* NewRenderTextureOf(int width, int height, int depth, int format) {
  // The cast does not check the number, so callers must pass a value of RenderTextureFormat. A
  // number read from the format property of another render texture fits, since Format makes the
  // opposite cast.
  return RenderTexture::Create(width, height, depth, static_cast<engine::RenderTextureFormat>(format));
}
int Depth(RenderTexture& t) { return t.Depth(); }
int Format(RenderTexture& t) { return static_cast<int>(t.Format()); }
// Needs a wrapper because Create is overloaded: there is a static factory with sizes as well as
// this member without arguments, and a bare &RenderTexture::Create would not say which one is
// meant. Release and IsCreated are bound directly.
bool CreateStorage(RenderTexture& t) { return t.Create(); }

// --- fonts ---

std::string FontName(Font& f) { return f.Name(); }
int FontSize(Font& f) { return f.DefaultSize(); }
std::string FontFamily(Font& f) { return f.FamilyName(); }
std::string FontStyle(Font& f) { return f.StyleName(); }
// The size is given with each call. The font's default size, which scripts read as fontSize, is
// not filled in for them.
float Ascent(Font& f, int size) { return f.Ascent(size); }
float Descent(Font& f, int size) { return f.Descent(size); }
float LineHeight(Font& f, int size) { return f.LineHeight(size); }
// Scripts have no character type, so a character comes as a string and its first code point is
// used: "AB" asks about A.
bool HasCharacter(Font& f, std::string ch) { return f.HasCharacter(engine::FirstCodepoint(ch)); }
// Null for a character the font lacks.
std::shared_ptr<GlyphMetrics> CharacterInfo(Font& f, std::string ch, int size) {
  // The lookup may find nothing, so the result has to be tested before it is dereferenced.
  auto glyph = f.GetCharacterInfo(engine::FirstCodepoint(ch), size);
  // The script gets its own copy of the metrics, which stays valid whatever the font does with its
  // glyph storage.
  return glyph ? std::make_shared<GlyphMetrics>(*glyph) : nullptr;
}
float Kerning(Font& f, std::string left, std::string right, int size) {
  // The order matters: kerning belongs to an ordered pair, so "A" then "V" can differ from "V"
  // then "A".
  return f.Kerning(engine::FirstCodepoint(left), engine::FirstCodepoint(right), size);
}
float MeasureWidth(Font& f, std::string text, int size) { return f.MeasureWidth(text, size); }
std::shared_ptr<Font> DefaultFont() { return Font::Default(); }


// Scripts only read skeleton data, so the shared const data crosses as is.
std::shared_ptr<SkeletonData> Mutable(const std::shared_ptr<const SkeletonData>& data) {
  // The cast shares ownership with the original pointer and copies no data, so the script sees the
  // same object as the engine. This relies on the SkeletonData table offering reads alone; a
  // setter added there would change data that other holders expect to be constant.
  return std::const_pointer_cast<SkeletonData>(data);
}

std::string DataName(SkeletonData& d) { return d.Name(); }
std::vector<std::string> DataClipNames(SkeletonData& d) {
  std::vector<std::string> names;
  // Names are copied out in the order the data holds its clips.
  for (const auto& clip : d.Clips()) names.push_back(clip.name);
  return names;
}
float DataClipDuration(SkeletonData& d, std::string clip) {
  const engine::SkeletonClip* found = d.FindClip(clip);
  // An unknown clip gives -1, which a script can tell from a real clip of length 0.
  return found ? found->duration : -1.0f;
}
int BoneCount(SkeletonData& d) { return static_cast<int>(d.Bones().size()); }

void StateSetAnimation(SkeletonState& s, int track, std::string clip, bool loop) { s.SetAnimation(track, clip, loop); }
std::string StateClipName(SkeletonState& s, int track) { return s.ClipName(track); }
float StateTrackTime(SkeletonState& s, int track) {
  const engine::SkeletonTrack* current = s.GetCurrent(track);
  // A track with nothing on it reads as 0, the same as one that has just started. Scripts that
  // need to tell them apart can't do so by time alone.
  return current ? current->time : 0.0f;
}
bool StateTrackComplete(SkeletonState& s, int track) {
  const engine::SkeletonTrack* current = s.GetCurrent(track);
  // The null test comes first, and an empty track counts as not complete. A script that waits for
  // completion must therefore know that something is playing, or it may wait without end.
  return current && current->IsComplete();
}
// This is the state's own scale, reached through its accessors. The components' timeScale property
// goes to a member of their runtime instead.
float StateTimeScale(SkeletonState& s) { return s.TimeScale(); }
void SetStateTimeScale(SkeletonState& s, float scale) { s.SetTimeScale(scale); }
bool InSetupPose(SkeletonState& s) { return s.InSetupPose(); }

// One member list for both components, reached through their runtime.
template <class C>
struct RuntimeMembers {
  // Passes through Mutable because the runtime hands out its data as const, while the bound class
  // is the non-const type.
  static std::shared_ptr<SkeletonData> Data(C& c) { return Mutable(c.Runtime().Data()); }
  // The pointer arrives by value and is moved on, which saves a needless change of the reference
  // count.
  static void SetData(C& c, std::shared_ptr<SkeletonData> data) { c.Runtime().SetData(std::move(data)); }
  // Shared ownership lets a script keep the state object alive after it lets go of the component.
  static std::shared_ptr<SkeletonState> State(C& c) { return c.Runtime().SharedState(); }
  static void ClearState(C& c) { c.Runtime().ClearState(); }
  static std::string AnimationName(C& c) { return c.Runtime().AnimationName(); }
  static bool Loop(C& c) { return c.Runtime().Loop(); }
  // Takes no track number, unlike SetAnimation on the state object, which needs one.
  static void SetAnimation(C& c, std::string clip, bool loop) { c.Runtime().SetAnimation(clip, loop); }
  static float ClipDuration(C& c, std::string clip) { return c.Runtime().ClipDuration(clip); }
  static std::vector<std::string> ClipNames(C& c) { return c.Runtime().ClipNames(); }
  // Scale is a plain member of the runtime, so reading and writing it runs no further code.
  static float TimeScale(C& c) { return c.Runtime().timeScale; }
  static void SetTimeScale(C& c, float scale) { c.Runtime().timeScale = scale; }
  // Lets a script step the animation by hand. The time step is forwarded unchanged, with no
  // scaling at this level.
  static void Advance(C& c, float dt) { c.Runtime().Advance(dt); }
  static bool Visible(C& c) { return c.Runtime().IsVisible(); }
  // Together with BecameInvisible, this lets scripts send the runtime the same visibility notices
  // that it has handlers for.
  static void BecameVisible(C& c) { c.Runtime().OnBecameVisible(); }
  static void BecameInvisible(C& c) { c.Runtime().OnBecameInvisible(); }
  static std::vector<std::string> CallLog(C& c) { return c.Runtime().CallLog(); }

  // The script base class is a parameter because the two components differ in it: one is bound
  // under Component, the other under Graphic.
  template <class Base>
  static BindingTable Table(const char* name) {
    // The type depends on C, so each chained call with template arguments needs the template
    // keyword; without it the compiler reads the angle bracket as a comparison.
    return Class<C>(name, true)
        .template Base<Base>()
        .NoCtor()
        .template Property<&Data, &SetData>("skeletonData")
        .template Property<&State>("state")
        .template Method<&ClearState>("ClearState")
        .template Property<&AnimationName>("animationName")
        .template Property<&Loop>("loop")
        .template Method<&SetAnimation>("SetAnimation")
        .template Method<&ClipDuration>("GetClipDuration")
        .template Property<&ClipNames>("clipNames")
        .template Property<&TimeScale, &SetTimeScale>("timeScale")
        .template Method<&Advance>("Advance")
        .template Property<&Visible>("isVisible")
        .template Method<&BecameVisible>("OnBecameVisible")
        .template Method<&BecameInvisible>("OnBecameInvisible")
        .template Property<&CallLog>("callLog")
        .Build();
  }
};

}  // namespace

std::vector<BindingTable> MediaTables() {
  std::vector<BindingTable> out;
  // The base class cannot be constructed from script; textures are made through Texture2D or
  // RenderTexture.
  out.push_back(Class<Texture>("Texture", true)
                    .NoCtor()
                    .Property<&TextureName>("name")
                    .Property<&TextureWidth>("width")
                    .Property<&TextureHeight>("height")
                    .Build());
  // Methods whose signatures already suit the binder are bound as member pointers, while LoadImage
  // and EncodeToPNG go through the functions above.
  out.push_back(Class<Texture2D>("Texture2D", true)
                    .Base<Texture>()
                    .CtorWith<&NewTexture2D>()
                    .Method<&Texture2D::GetPixel>("GetPixel")
                    .Method<&Texture2D::SetPixel>("SetPixel")
                    .Method<&Texture2D::Apply>("Apply")
                    .Method<&LoadImage>("LoadImage")
                    .Method<&EncodeToPNG>("EncodeToPNG")
                    .Property<&Unapplied>("hasUnappliedChanges")
                    .Build());
  // Two constructors are bound, told apart by whether a format follows the depth.
  out.push_back(Class<RenderTexture>("RenderTexture", true)
                    .Base<Texture>()
                    .CtorWith<&NewRenderTexture>()
                    .CtorWith<&NewRenderTextureOf>()
                    .Property<&Depth>("depth")
                    .Property<&Format>("format")
                    .Method<&CreateStorage>("Create")
                    .Method<&RenderTexture::Release>("Release")
                    .Method<&RenderTexture::IsCreated>("IsCreated")
                    .Build());
  // Scripts know GlyphMetrics under the name CharacterInfo. Its fields are read-only, which fits
  // the fact that CharacterInfo returns a copy: writing to it could not change the font.
  out.push_back(Class<GlyphMetrics>("CharacterInfo", true)
                    .NoCtor()
                    .ReadOnlyField<&GlyphMetrics::advance>("advance")
                    .ReadOnlyField<&GlyphMetrics::bearingX>("bearingX")
                    .ReadOnlyField<&GlyphMetrics::bearingY>("bearingY")
                    .ReadOnlyField<&GlyphMetrics::width>("width")
                    .ReadOnlyField<&GlyphMetrics::height>("height")
                    .Build());
  out.push_back(Class<Font>("Font", true)
                    .NoCtor()
                    .Property<&FontName>("name")
                    .Property<&FontSize>("fontSize")
                    .Property<&FontFamily>("familyName")
                    .Property<&FontStyle>("styleName")
                    .Method<&Ascent>("GetAscent")
                    .Method<&Descent>("GetDescent")
                    .Method<&LineHeight>("GetLineHeight")
                    .Method<&HasCharacter>("HasCharacter")
                    .Method<&CharacterInfo>("GetCharacterInfo")
                    .Method<&Kerning>("GetKerning")
                    .Method<&MeasureWidth>("MeasureWidth")
                    .StaticProperty<&DefaultFont>("defaultFont")
                    .Build());
  // Getters and lookups alone, as Mutable requires.
  out.push_back(Class<SkeletonData>("SkeletonData", true)
                    .NoCtor()
                    .Property<&DataName>("name")
                    .Property<&DataClipNames>("clipNames")
                    .Method<&DataClipDuration>("GetClipDuration")
                    .Property<&BoneCount>("boneCount")
                    .Build());
  // The functions that look at a track cover the case of an empty one, while the clearing, pose
  // and Advance calls go directly to the state.
  out.push_back(Class<SkeletonState>("SkeletonState", true)
                    .NoCtor()
                    .Method<&StateSetAnimation>("SetAnimation")
                    .Method<&StateClipName>("GetClipName")
                    .Method<&StateTrackTime>("GetTrackTime")
                    .Method<&StateTrackComplete>("IsComplete")
                    .Method<&SkeletonState::ClearTrack>("ClearTrack")
                    .Method<&SkeletonState::ClearTracks>("ClearTracks")
                    .Method<&SkeletonState::SetToSetupPose>("SetToSetupPose")
                    .Property<&InSetupPose>("inSetupPose")
                    .Property<&StateTimeScale, &SetStateTimeScale>("timeScale")
                    .Method<&SkeletonState::Advance>("Advance")
                    .Build());
  // Both components get their members from RuntimeMembers, so a member added there appears on each
  // of them. A further component needs a Runtime() that offers the same calls.
  out.push_back(RuntimeMembers<engine::SkeletonComponent>::Table<engine::Component>("SkeletonComponent"));
  out.push_back(RuntimeMembers<engine::UISkeletonGraphic>::Table<engine::Graphic>("UISkeletonGraphic"));
  return out;
}

}  // namespace binding::platform
