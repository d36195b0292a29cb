/*
 * Fills the component registry with the engine's own classes, so that scene descriptions can name
 * them and set their fields, and cloning can copy them. Each class gets an entry, and chained
 * calls add to it: Field ties a JSON name to a member or to a reader function, and Copy carries
 * over what the fields alone don't. Helper templates add the fields that a family of classes
 * shares and return the entry for the class's own. DeclareEngineComponents() declares the base
 * classes, then hands over to RegisterEngineComponents(), which goes through UI, scene, skeletons
 * and physics.
 */
#include "platform/engine/engine_components.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/rigidbody2d.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/event_actions.h"
#include "platform/engine/ui/selectable_fields.h"
#include "platform/engine/ui/text_fields.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/ui_rect.h"
#include "platform/engine/ui/video_player.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using R = ComponentRegistry;

// [x, y, width, height]
Rect ReadRect(const Json& v) {
  auto n = ReadField<std::vector<float>>(v);
  // Checked before the indexing below. [0, 0, 0.5, 1] gives x 0, y 0, width 0.5 and height 1; a
  // list of three or five numbers is refused.
  if (n.size() != 4) throw FieldError("expected [x, y, width, height]");
  return {n[0], n[1], n[2], n[3]};
}

// [left, right, top, bottom]
Padding ReadPadding(const Json& v) {
  auto n = ReadField<std::vector<float>>(v);
  if (n.size() != 4) throw FieldError("expected [left, right, top, bottom]");
  // The order is left, right, top, bottom and not clockwise: [10, 20, 5, 0] means 10 left, 20
  // right, 5 on top and none at the bottom.
  return {n[0], n[1], n[2], n[3]};
}

// {"min": a, "max": b} or one number for both.
ParticleValue ReadParticleValue(const Json& v) {
  // A plain 0.5 becomes a constant, while {"min": 1, "max": 3} becomes a range from 1 to 3.
  if (v.is_number()) return ParticleValue::Constant(ReadField<float>(v));
  // The size test refuses extra keys, so a stray or misspelled one is reported and not silently
  // ignored. The order of min and max isn't checked here.
  if (!v.is_object() || !v.contains("min") || !v.contains("max") || v.size() != 2) {
    throw FieldError("expected a number or {\"min\": a, \"max\": b}");
  }
  return ParticleValue::Between(ReadField<float>(v.at("min")), ReadField<float>(v.at("max")));
}

// [{"name": "idle", "length": 1, "wrapMode": 2}, ...]
void ReadClips(LegacyAnimation& a, const Json& v) {
  if (!v.is_array()) throw FieldError("expected an array");
  // Each clip is checked and added in turn, so when a bad one throws, the clips before it have
  // already been added.
  for (const auto& clip : v) {
    if (!clip.is_object() || !clip.contains("name") || !clip.contains("length")) {
      throw FieldError("a clip needs a \"name\" and a \"length\"");
    }
    // wrapMode may be left out; name and length may not.
    auto wrap = clip.contains("wrapMode") ? ReadField<WrapMode>(clip.at("wrapMode")) : WrapMode::Default;
    a.AddClip(ReadField<std::string>(clip.at("name")), ReadField<float>(clip.at("length")), wrap);
  }
}

// Registers G with the two fields it inherits from Graphic. Callers chain the class's own fields
// onto the returned entry, so a field added here reaches every graphic registered through this
// helper.
template <class G>
ComponentRegistry::Entry<G> RegisterGraphic(const char* name) {
  auto entry = R::Register<G>(name);
  entry.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  return entry;
}

// Adds the alignment and padding that the layout groups share. Padding is read by a function of
// its own, which only knows how to take it from JSON, so the Copy step is what brings it to a
// clone. Spacing isn't included; each group adds it itself.
template <class L>
ComponentRegistry::Entry<L> RegisterLayoutGroup(const char* name) {
  auto entry = R::Register<L>(name);
  entry.Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("padding", [](L& l, const Json& v) { l.padding = ReadPadding(v); })
      .Copy([](const L& from, L& to, const CloneMap&) { to.padding = from.padding; });
  return entry;
}

// Adds the offset and trigger flag that the 2D colliders inherit; the shape's own measure, a size
// or a radius, is chained on by the caller.
template <class C>
ComponentRegistry::Entry<C> RegisterCollider2D(const char* name) {
  auto entry = R::Register<C>(name);
  entry.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
  return entry;
}

// Adds the sorting fields of Renderer. Materials have no field, so a description can't set them,
// but the Copy step hands the source's shared materials to the clone.
template <class T>
ComponentRegistry::Entry<T> RegisterRenderer(const char* name) {
  auto entry = R::Register<T>(name);
  entry.Field("sortingOrder", &Renderer::sortingOrder)
      .Field("sortingLayerName", &Renderer::sortingLayerName)
      .Copy([](const T& from, T& to, const CloneMap&) { to.SetSharedMaterials(from.SharedMaterials()); });
  return entry;
}

void RegisterUi() {
  R::Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("sortingOrder", &Canvas::sortingOrder);
  R::Register<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
  // Registered without fields: a description can add these by name but has nothing to set on them.
  R::Register<UIRaycaster>("UIRaycaster");
  R::Register<EventSystem>("EventSystem");
  R::Register<EventTrigger>("EventTrigger");  // its entries are run-time callbacks: not copied
  // The fill amount goes through SetFillAmount() both when read and when cloned, so whatever that
  // setter does applies in the two cases alike. Keep it that way if the field changes.
  RegisterGraphic<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("imageType", &Image::type)  // "type" names the component in a description
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", [](Image& i, const Json& v) { i.SetFillAmount(ReadField<float>(v)); })
      .Copy([](const Image& from, Image& to, const CloneMap&) { to.SetFillAmount(from.FillAmount()); });
  RegisterGraphic<RawImage>("RawImage")
      .Field("texture",
             [](RawImage& i, const Json& v) {
               // A JSON null clears the texture. The cast gives null for an empty asset as well as
               // for one of another class, so the test below also looks at the asset to report
               // only the wrong class.
               auto asset = v.is_null() ? nullptr : detail::ReferencedAsset(v);
               auto* texture = dynamic_cast<Texture*>(asset.get());
               if (asset && !texture) throw FieldError("the asset is not a texture");
               i.texture = Ref<Texture>(texture);
             })
      .Field("uvRect", [](RawImage& i, const Json& v) { i.uvRect = ReadRect(v); })
      .Copy([](const RawImage& from, RawImage& to, const CloneMap&) {
        to.uvRect = from.uvRect;
        to.texture = from.texture;
      });
  // The entry is kept in a variable because a shared function, not a chained call, adds the text
  // fields. Button does the same with its selectable fields.
  auto text = RegisterGraphic<Text>("Text");
  TextFields(text);
  // Declared and not registered: like the bases in DeclareEngineComponents(), it can be looked up
  // but not added by name.
  R::Declare<Selectable>("Selectable");
  auto button = R::Register<Button>("Button");
  SelectableFields(button);
  EventField(button, "onClick", &Button::onClick);  // run-time listeners are not copied
  EventActions::Register<Selectable>("Select", &Selectable::Select);
  RegisterLayoutGroup<HorizontalLayoutGroup>("HorizontalLayoutGroup").Field("spacing", &HorizontalLayoutGroup::spacing);
  RegisterLayoutGroup<VerticalLayoutGroup>("VerticalLayoutGroup").Field("spacing", &VerticalLayoutGroup::spacing);
  // The constraint and its count are separate fields, and nothing here checks that they fit
  // together.
  RegisterLayoutGroup<GridLayoutGroup>("GridLayoutGroup")
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  R::Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
  R::Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate);
  // Text is written with SetText() on reading and on cloning, never straight into a member.
  R::Register<InputField>("InputField")  // run-time listeners are not copied
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("interactable", &InputField::interactable)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("text", [](InputField& f, const Json& v) { f.SetText(ReadField<std::string>(v)); })
      .Copy([](const InputField& from, InputField& to, const CloneMap&) { to.SetText(from.GetText()); });
  R::Register<VideoPlayer>("VideoPlayer").Field("url", &VideoPlayer::url);
}

void RegisterScene() {
  // The view rectangle needs ReadRect(), because it is written as an array of four numbers; that
  // is also why it has its own Copy step.
  R::Register<Camera>("Camera")
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("rect", [](Camera& c, const Json& v) { c.rect = ReadRect(v); })
      .Copy([](const Camera& from, Camera& to, const CloneMap&) { to.rect = from.rect; });
  // Has nothing beyond the shared renderer fields and the material copy.
  RegisterRenderer<MeshRenderer>("MeshRenderer");
  // Reading a sprite calls SetSprite(), while a clone gets the member by plain assignment and
  // spriteName through its own field. A new side effect in SetSprite() would therefore not happen
  // for clones.
  RegisterRenderer<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", [](SpriteRenderer& r, const Json& v) { r.SetSprite(ReadField<std::shared_ptr<Sprite>>(v)); })
      .Field("spriteName", &SpriteRenderer::spriteName)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Copy([](const SpriteRenderer& from, SpriteRenderer& to, const CloneMap&) { to.sprite = from.sprite; });
  // The settings sit inside the main and emission members, so each field needs a small function to
  // reach them. The JSON names are flat, and "emission" is just a bool that switches emission on
  // or off. Copying both members whole also carries over any setting that has no field here.
  R::Register<ParticleSystem>("ParticleSystem")
      .Field("duration", [](ParticleSystem& p, const Json& v) { p.main.duration = ReadField<float>(v); })
      .Field("loop", [](ParticleSystem& p, const Json& v) { p.main.loop = ReadField<bool>(v); })
      .Field("startDelay", [](ParticleSystem& p, const Json& v) { p.main.startDelay = ReadParticleValue(v); })
      .Field("startLifetime", [](ParticleSystem& p, const Json& v) { p.main.startLifetime = ReadParticleValue(v); })
      .Field("playOnAwake", [](ParticleSystem& p, const Json& v) { p.main.playOnAwake = ReadField<bool>(v); })
      .Field("emission", [](ParticleSystem& p, const Json& v) { p.emission.enabled = ReadField<bool>(v); })
      .Copy([](const ParticleSystem& from, ParticleSystem& to, const CloneMap&) {
        to.main = from.main;
        to.emission = from.emission;
      });
  R::Register<LegacyAnimation>("LegacyAnimation")
      .Field("defaultClip", &LegacyAnimation::defaultClip)
      .Field("playAutomatically", &LegacyAnimation::playAutomatically)
      .Field("clips", ReadClips)
      .Copy([](const LegacyAnimation& from, LegacyAnimation& to, const CloneMap&) {
        // States() can't be called on a const object, hence the cast; the source is only read. The
        // clone gets its clips through AddClip(), which takes name, length and wrap mode, so speed
        // and weight have to be set afterwards.
        for (AnimationState* s : const_cast<LegacyAnimation&>(from).States()) {
          AnimationState* copy = to.AddClip(s->Name(), s->Length(), s->wrapMode);
          copy->speed = s->speed;
          copy->weight = s->weight;
        }
      });
}

// The skeletons' own time scale; their data and state are copied whole (the
// data comes from a loaded skeleton asset, set by the scripts).
template <class S>
void RegisterSkeleton(ComponentRegistry::Entry<S> entry) {
  // Works for both skeleton classes because each offers Runtime(), where the time scale is kept.
  // CopyFrom() passes the whole runtime on, so a new runtime value needs no extra line here.
  entry.Field("timeScale", [](S& s, const Json& v) { s.Runtime().timeScale = ReadField<float>(v); })
      .Copy([](const S& from, S& to, const CloneMap&) { to.Runtime().CopyFrom(from.Runtime()); });
}

void RegisterSkeletons() {
  RegisterSkeleton(R::Register<SkeletonComponent>("SkeletonComponent"));
  // Goes through the graphic helper first, so this one also has color and raycastTarget.
  RegisterSkeleton(RegisterGraphic<UISkeletonGraphic>("UISkeletonGraphic"));
}

// BoxCollider lists its trigger flag itself, since it derives from Collider and not from
// Collider2D, which the helper is written for.
void RegisterPhysics() {
  R::Register<BoxCollider>("BoxCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
  RegisterCollider2D<BoxCollider2D>("BoxCollider2D").Field("size", &BoxCollider2D::size);
  RegisterCollider2D<CircleCollider2D>("CircleCollider2D").Field("radius", &CircleCollider2D::radius);
  R::Register<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType)
      .Field("velocity", &Rigidbody2D::velocity)
      .Field("simulated", &Rigidbody2D::simulated);
}

}  // namespace

void RegisterEngineComponents() {
  // A new component class belongs in one of these four functions; a base that is only looked up
  // belongs in DeclareEngineComponents().
  RegisterUi();
  RegisterScene();
  RegisterSkeletons();
  RegisterPhysics();
}

// The classes that are only found, never added by name (bases, the
// transform), are declared bare; the concrete ones then register with their
// fields and copies.
void DeclareEngineComponents() {
  R::Declare<Component>("Component");
  R::Declare<Transform>("Transform");
  R::Declare<UIRect>("UIRect");
  R::Declare<Graphic>("Graphic");
  R::Declare<LayoutGroup>("LayoutGroup");
  R::Declare<Collider>("Collider");
  R::Declare<Collider2D>("Collider2D");
  R::Declare<Renderer>("Renderer");
  RegisterEngineComponents();
}

}  // namespace engine
