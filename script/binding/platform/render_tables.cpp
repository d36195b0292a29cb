// Cameras and the screen, renderers and materials, legacy animation and
// particle systems.
#include "platform/engine/render/camera.h"
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/screen.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert_media.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {

using engine::Camera;
using engine::Color;
using engine::Vector3;

// Gives scripts cameras, the screen, materials, renderers, legacy animation and particle systems.
// Most wrappers read or write one field or forward one call, and RenderTables binds them under the
// names scripts use, several wrappers sharing a name where the engine call has overloads.
// Components and materials cross as plain pointers, animation states as shared handles. The
// wrappers hold no state, so a value read through them comes from the engine at that moment. This
// empty struct carries the screen's static properties, which belong to no object.
struct ScreenApi {};

bool Orthographic(Camera& c) { return c.orthographic; }
void SetOrthographic(Camera& c, bool on) { c.orthographic = on; }
float OrthographicSize(Camera& c) { return c.orthographicSize; }
void SetOrthographicSize(Camera& c, float size) { c.orthographicSize = size; }
float FieldOfView(Camera& c) { return c.fieldOfView; }
void SetFieldOfView(Camera& c, float v) { c.fieldOfView = v; }
float Depth(Camera& c) { return c.depth; }
void SetDepth(Camera& c, float v) { c.depth = v; }
// Comes from a method of the camera, not a field, and is bound below without a setter, as is the
// pixel rectangle.
float Aspect(Camera& c) { return c.Aspect(); }
engine::Rect PixelRect(Camera& c) { return c.PixelRect(); }
// The point is a Vector3 both ways, so the third component passes through the wrapper in each
// direction and is not dropped for the flat screen.
Vector3 WorldToScreenPoint(Camera& c, Vector3 p) { return c.WorldToScreenPoint(p); }
Vector3 ScreenToWorldPoint(Camera& c, Vector3 p) { return c.ScreenToWorldPoint(p); }
// Takes no object, which is why it is bound as a static property; a script reads it from the
// Camera class and not from an instance.
Camera* MainCamera() { return Camera::Main(); }
std::vector<Camera*> AllCameras() { return Camera::AllCameras(); }

int ScreenWidth() { return engine::Screen::Width(); }
int ScreenHeight() { return engine::Screen::Height(); }

// The Material table has a name entry of its own with a getter alone, while the name entry in the
// table of its base, Object, also has a setter.
std::string MaterialName(engine::Material& m) { return m.Name(); }
Color MainColor(engine::Material& m) { return m.MainColor(); }
void SetMainColor(engine::Material& m, Color c) { m.SetMainColor(c); }
// Colours other than the main one are reached by property name. HasProperty lets a script find out
// whether the material has that name before it reads or writes it.
Color GetColor(engine::Material& m, std::string property) { return m.GetColor(property); }
void SetColor(engine::Material& m, std::string property, Color c) { m.SetColor(property, c); }
bool HasProperty(engine::Material& m, std::string property) { return m.HasProperty(property); }

// Bound as "material" with no setter: a script can work on the renderer's first material but
// cannot put another in its place through this table.
engine::Material* FirstMaterial(engine::Renderer& r) { return r.FirstMaterial(); }
int SortingOrder(engine::Renderer& r) { return r.sortingOrder; }
void SetSortingOrder(engine::Renderer& r, int order) { r.sortingOrder = order; }
std::string SortingLayerName(engine::Renderer& r) { return r.sortingLayerName; }
// The string arrives by value, so it is this function's own and can be moved into the field
// without a second copy.
void SetSortingLayerName(engine::Renderer& r, std::string name) { r.sortingLayerName = std::move(name); }
Color SpriteColor(engine::SpriteRenderer& r) { return r.color; }
void SetSpriteColor(engine::SpriteRenderer& r, Color c) { r.color = c; }
std::string SpriteName(engine::SpriteRenderer& r) { return r.spriteName; }
bool FlipX(engine::SpriteRenderer& r) { return r.flipX; }
void SetFlipX(engine::SpriteRenderer& r, bool v) { r.flipX = v; }
bool FlipY(engine::SpriteRenderer& r) { return r.flipY; }
void SetFlipY(engine::SpriteRenderer& r, bool v) { r.flipY = v; }

// Play, Stop, IsPlaying and Rewind each come as a pair, one wrapper without a name and one for a
// named clip. The wrappers are named apart because the address of an overloaded function could not
// be passed to the builder; the shared script name is restored in the table.
bool PlayDefault(engine::LegacyAnimation& a) { return a.Play(); }
bool PlayNamed(engine::LegacyAnimation& a, std::string name) { return a.Play(name); }
void StopAll(engine::LegacyAnimation& a) { a.Stop(); }
void StopNamed(engine::LegacyAnimation& a, std::string name) { a.Stop(name); }
bool IsPlaying(engine::LegacyAnimation& a) { return a.IsPlaying(); }
bool IsPlayingNamed(engine::LegacyAnimation& a, std::string name) { return a.IsPlaying(name); }
void Sample(engine::LegacyAnimation& a) { a.Sample(); }
// Counts the component's states, although scripts see the number as clipCount.
int ClipCount(engine::LegacyAnimation& a) { return a.StateCount(); }
bool CrossFade(engine::LegacyAnimation& a, std::string name) { return a.CrossFade(name); }
// Passes the script's fade time on, while CrossFade above leaves it to the default the engine
// declares. Both are bound as "CrossFade".
bool CrossFadeOver(engine::LegacyAnimation& a, std::string name, float fade) { return a.CrossFade(name, fade); }
void RewindAll(engine::LegacyAnimation& a) { a.Rewind(); }
void RewindNamed(engine::LegacyAnimation& a, std::string name) { a.Rewind(name); }
// Returns shared ownership, not a bare pointer, so a script that keeps the handle keeps the state
// object in memory by the usual shared_ptr rule. Nothing is copied here, unlike the ray cast hits.
std::shared_ptr<engine::AnimationState> GetState(engine::LegacyAnimation& a, std::string name) {
  return a.SharedState(name);
}
std::vector<std::shared_ptr<engine::AnimationState>> AllStates(engine::LegacyAnimation& a) { return a.SharedStates(); }

using State = engine::AnimationState;
std::string StateName(State& s) { return s.Name(); }
float StateLength(State& s) { return s.Length(); }
// Time, speed, weight, enabled and wrap mode are plain fields of the state, so writing them runs
// no further code here. Normalized time goes through methods of the state instead.
float StateTime(State& s) { return s.time; }
void SetStateTime(State& s, float v) { s.time = v; }
float StateSpeed(State& s) { return s.speed; }
void SetStateSpeed(State& s, float v) { s.speed = v; }
float StateWeight(State& s) { return s.weight; }
void SetStateWeight(State& s, float v) { s.weight = v; }
float StateNormalizedTime(State& s) { return s.NormalizedTime(); }
void SetStateNormalizedTime(State& s, float v) { s.SetNormalizedTime(v); }
bool StateEnabled(State& s) { return s.enabled; }
void SetStateEnabled(State& s, bool on) { s.enabled = on; }
// Crosses as the enum type itself and not as an int, so turning it into a script value is the job
// of the binding layer's converters and not of this wrapper.
engine::WrapMode StateWrapMode(State& s) { return s.wrapMode; }
void SetStateWrapMode(State& s, engine::WrapMode m) { s.wrapMode = m; }

engine::RenderTexture* TargetTexture(engine::Camera& c) { return c.TargetTexture(); }
// The pointer is handed on as it came, null included, so the camera decides what a missing texture
// means. A new wrapper that used the texture here would have to test it first.
void SetTargetTexture(engine::Camera& c, engine::RenderTexture* t) { c.SetTargetTexture(t); }
Color BackgroundColor(engine::Camera& c) { return c.backgroundColor; }
void SetBackgroundColor(engine::Camera& c, Color color) { c.backgroundColor = color; }
// Asks for a render at the moment of the call. The script name is "Render"; the wrapper's own name
// has no effect on it.
void RenderNow(engine::Camera& c) { c.Render(); }

void PlayParticles(engine::ParticleSystem& p) { p.Play(); }
void StopParticles(engine::ParticleSystem& p) { p.Stop(); }
bool ParticlesPlaying(engine::ParticleSystem& p) { return p.IsPlaying(); }
// Duration and loop sit in the system's nested main block. The table flattens them into properties
// of the particle system itself, both without setters.
float ParticleDuration(engine::ParticleSystem& p) { return p.main.duration; }
bool ParticleLoop(engine::ParticleSystem& p) { return p.main.loop; }

}  // namespace

std::vector<BindingTable> RenderTables() {
  std::vector<BindingTable> out;
  // The order of the entries is free as far as the wrappers go, but Build must come last in the
  // chain, since its result is what goes into the list.
  out.push_back(Class<Camera>("Camera", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&Orthographic, &SetOrthographic>("orthographic")
                    .Property<&OrthographicSize, &SetOrthographicSize>("orthographicSize")
                    .Property<&FieldOfView, &SetFieldOfView>("fieldOfView")
                    .Property<&Depth, &SetDepth>("depth")
                    .Property<&Aspect>("aspect")
                    .Property<&PixelRect>("pixelRect")
                    .Property<&TargetTexture, &SetTargetTexture>("targetTexture")
                    .Property<&BackgroundColor, &SetBackgroundColor>("backgroundColor")
                    .Method<&RenderNow>("Render")
                    .Method<&WorldToScreenPoint>("WorldToScreenPoint")
                    .Method<&ScreenToWorldPoint>("ScreenToWorldPoint")
                    .StaticProperty<&MainCamera>("main")
                    .StaticProperty<&AllCameras>("allCameras")
                    .Build());
  out.push_back(Class<ScreenApi>("Screen", true)
                    .NoCtor()
                    .StaticProperty<&ScreenWidth>("width")
                    .StaticProperty<&ScreenHeight>("height")
                    .Build());
  out.push_back(Class<engine::Material>("Material", true)
                    .Base<engine::Object>()
                    .NoCtor()
                    .Property<&MaterialName>("name")
                    .Property<&MainColor, &SetMainColor>("color")
                    .Method<&GetColor>("GetColor")
                    .Method<&SetColor>("SetColor")
                    .Method<&HasProperty>("HasProperty")
                    .Build());
  out.push_back(Class<engine::Renderer>("Renderer", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&FirstMaterial>("material")
                    .Property<&SortingOrder, &SetSortingOrder>("sortingOrder")
                    .Property<&SortingLayerName, &SetSortingLayerName>("sortingLayerName")
                    .Build());
  // Adds no members of its own. The table still gives the type a script name and links it to
  // Renderer, where the material and sorting properties are declared.
  out.push_back(Class<engine::MeshRenderer>("MeshRenderer", true).Base<engine::Renderer>().NoCtor().Build());
  out.push_back(Class<engine::SpriteRenderer>("SpriteRenderer", true)
                    .Base<engine::Renderer>()
                    .NoCtor()
                    .Property<&SpriteColor, &SetSpriteColor>("color")
                    .Property<&SpriteName>("spriteName")
                    .Property<&FlipX, &SetFlipX>("flipX")
                    .Property<&FlipY, &SetFlipY>("flipY")
                    .Build());
  // Wrappers that share a script name differ in their parameters: "Play" takes nothing or a name,
  // and "CrossFade" takes a name or a name and a fade time. A further overload needs a parameter
  // list that differs from those already under its name.
  out.push_back(Class<engine::LegacyAnimation>("LegacyAnimation", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Method<&PlayDefault>("Play")
                    .Method<&PlayNamed>("Play")
                    .Method<&StopAll>("Stop")
                    .Method<&StopNamed>("Stop")
                    .Method<&IsPlaying>("IsPlaying")
                    .Method<&IsPlayingNamed>("IsPlaying")
                    .Method<&Sample>("Sample")
                    .Method<&CrossFade>("CrossFade")
                    .Method<&CrossFadeOver>("CrossFade")
                    .Method<&RewindAll>("Rewind")
                    .Method<&RewindNamed>("Rewind")
                    .Method<&GetState>("GetState")
                    .Property<&AllStates>("states")
                    .Property<&ClipCount>("clipCount")
                    .Build());
  // Names no base, since a state is not bound as a component: scripts get one from GetState or
  // from the "states" list of a LegacyAnimation. Name and length can be read but not set.
  out.push_back(Class<State>("AnimationState", true)
                    .NoCtor()
                    .Property<&StateName>("name")
                    .Property<&StateLength>("length")
                    .Property<&StateTime, &SetStateTime>("time")
                    .Property<&StateSpeed, &SetStateSpeed>("speed")
                    .Property<&StateWeight, &SetStateWeight>("weight")
                    .Property<&StateNormalizedTime, &SetStateNormalizedTime>("normalizedTime")
                    .Property<&StateEnabled, &SetStateEnabled>("enabled")
                    .Property<&StateWrapMode, &SetStateWrapMode>("wrapMode")
                    .Build());
  out.push_back(Class<engine::ParticleSystem>("ParticleSystem", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Method<&PlayParticles>("Play")
                    .Method<&StopParticles>("Stop")
                    .Property<&ParticlesPlaying>("isPlaying")
                    .Property<&ParticleDuration>("duration")
                    .Property<&ParticleLoop>("loop")
                    .Build());
  return out;
}

}  // namespace binding::platform
