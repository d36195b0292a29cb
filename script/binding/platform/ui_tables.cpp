// The UI toolkit as built: graphics, texts, images, raw images, the events
// of components, canvases, and the pointer event data handlers receive.
#include <algorithm>
#include <memory>

#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_data.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_event.h"
#include "platform/engine/ui/ui_rect.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert_media.h"
#include "script/binding/platform/platform_tables.h"
#include "script/binding/platform/ui_event_ref.h"

namespace binding::platform {

namespace {

using engine::Graphic;
using engine::Color;
using Listener = std::function<void()>;

// Event() finds the component's event anew on each call and throws if the component has been
// destroyed. The wrappers below go through it too, so a script may keep the handle longer than the
// component lives and gets an error rather than a dangling reference.
void AddListener(UIEventRef& e, Listener fn) { e.Event().AddListener(std::move(fn)); }
// Every registration of that very script function.
void RemoveListener(UIEventRef& e, Listener fn) {
  // std::function objects cannot be compared with each other, so SameCallback decides whether two
  // of them stand for the same script function. Passing a new function with the same body as the
  // registered one is therefore not the way to remove it; the script must keep the original.
  e.Event().RemoveListenersWhere([&fn](const Listener& l) { return SameCallback(l, fn); });
}
void RemoveAllListeners(UIEventRef& e) { e.Event().RemoveAllListeners(); }
void Invoke(UIEventRef& e) { e.Event().Invoke(); }
// The authored listeners (run-time ones are not counted).
int PersistentCount(UIEventRef& e) { return e.Event().PersistentCount(); }

Color GraphicColor(Graphic& g) { return g.color; }
// The colour is a plain field that marks nothing by itself, so the wrapper must mark the vertices;
// without that the mesh would keep the old colour until something else caused a rebuild.
void SetGraphicColor(Graphic& g, Color c) {
  g.color = c;
  g.SetVerticesDirty();
}
bool RaycastTarget(Graphic& g) { return g.raycastTarget; }
// Sets the flag without marking the graphic, unlike the colour setter above.
void SetRaycastTarget(Graphic& g, bool on) { g.raycastTarget = on; }
engine::UIRect* GraphicRect(Graphic& g) { return g.Rect(); }
engine::Canvas* GraphicCanvas(Graphic& g) { return g.GetCanvas(); }

std::string TextOf(engine::Text& t) { return t.GetText(); }
// Goes through the engine's own setter, so no marking is added here, in contrast to the text
// fields below that are written directly.
void SetTextOf(engine::Text& t, std::string text) { t.SetText(std::move(text)); }
int FontSize(engine::Text& t) { return t.fontSize; }
// Stores first and marks second, as do the other text setters, so that the new size is in place by
// the time a rebuild is asked for.
void SetFontSize(engine::Text& t, int size) {
  t.fontSize = size;
  t.SetVerticesDirty();
}

// Text layout members; each change marks the mesh for the next rebuild.
template <class M, M engine::Text::*F>
M TextMember(engine::Text& t) {
  // The member is fixed at compile time by the template argument, so each instance is an ordinary
  // function whose address can go into the table.
  return t.*F;
}
// Meant for fields whose type a script value converts to directly; the table uses it for
// lineSpacing (float) and supportRichText (bool). Enum fields have their own setters, because
// their number must first be brought into range or mapped.
template <class M, M engine::Text::*F>
void SetTextMember(engine::Text& t, M value) {
  t.*F = value;
  t.SetVerticesDirty();
}
int TextAlignment(engine::Text& t) { return static_cast<int>(t.alignment); }
void SetTextAlignment(engine::Text& t, int a) {
  // Out-of-range numbers are pulled to the nearest end instead of raising an error as
  // SetTransition does: -1 becomes 0, 4 stays 4 and 12 becomes 8. The cast therefore receives a
  // number from 0 to 8, and a script that reads the property back may see a different number from
  // the one it wrote.
  t.alignment = static_cast<engine::TextAlignment>(std::clamp(a, 0, 8));
  t.SetVerticesDirty();
}
int FontStyleOf(engine::Text& t) { return static_cast<int>(t.fontStyle); }
void SetFontStyleOf(engine::Text& t, int s) {
  // Clamped in the same way to four styles: 3 stays 3, and 7 becomes 3.
  t.fontStyle = static_cast<engine::FontStyle>(std::clamp(s, 0, 3));
  t.SetVerticesDirty();
}
int HorizontalOverflow(engine::Text& t) { return static_cast<int>(t.horizontalOverflow); }
void SetHorizontalOverflow(engine::Text& t, int m) {
  // Zero selects wrapping and any other number overflow, so 1, 7 and -1 all have the same effect.
  // No cast from the script's number takes place, and the getter returns the number of the stored
  // mode, not the one passed in.
  t.horizontalOverflow = m == 0 ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
  t.SetVerticesDirty();
}
int VerticalOverflow(engine::Text& t) { return static_cast<int>(t.verticalOverflow); }
void SetVerticalOverflow(engine::Text& t, int m) {
  // The same rule for the vertical direction, with zero meaning that the text is cut off.
  t.verticalOverflow = m == 0 ? engine::VerticalWrapMode::Truncate : engine::VerticalWrapMode::Overflow;
  t.SetVerticesDirty();
}
// The preferred sizes are asked of the text on each read and have no setter.
float PreferredWidth(engine::Text& t) { return t.PreferredWidth(); }
float PreferredHeight(engine::Text& t) { return t.PreferredHeight(); }

// Lets a script ask for a rebuild itself. These take a Graphic, so one set of wrappers serves
// texts, images and raw images through the base table.
void SetVerticesDirty(Graphic& g) { g.SetVerticesDirty(); }
void SetMaterialDirty(Graphic& g) { g.SetMaterialDirty(); }
void SetAllDirty(Graphic& g) { g.SetAllDirty(); }
// A copy of the mesh of the last rebuild.
std::shared_ptr<engine::MeshBuilder> GetMesh(Graphic& g) { return std::make_shared<engine::MeshBuilder>(g.Mesh()); }

float FillAmount(engine::Image& i) { return i.FillAmount(); }
// Goes through the image's accessor, whereas preserveAspect below is written straight to its
// field.
void SetFillAmount(engine::Image& i, float v) { i.SetFillAmount(v); }
// Read only: sprites are set through the loader (AAHelper.ResourceMgr.SetSpriteAsync).
engine::Sprite* SpriteOf(engine::Image& i) { return i.sprite.get(); }
bool PreserveAspect(engine::Image& i) { return i.preserveAspect; }
void SetPreserveAspect(engine::Image& i, bool on) { i.preserveAspect = on; }
void SetNativeSize(engine::Image& i) { i.SetNativeSize(); }



// The order is read from and written to this canvas's own field, not that of its root canvas.
int CanvasSortingOrder(engine::Canvas& c) { return c.sortingOrder; }
void SetCanvasSortingOrder(engine::Canvas& c, int order) { c.sortingOrder = order; }
engine::Camera* WorldCamera(engine::Canvas& c) { return c.worldCamera.Get(); }
// The canvas holds the camera through an engine::Ref and does not take ownership of the pointer it
// is given.
void SetWorldCamera(engine::Canvas& c, engine::Camera* camera) { c.worldCamera = engine::Ref<engine::Camera>(camera); }
engine::Canvas* RootCanvas(engine::Canvas& c) { return c.RootCanvas(); }

bool Used(engine::BaseEventData& e) { return e.Used(); }
void Use(engine::BaseEventData& e) { e.Use(); }
// Positions and the delta are returned by value, so a script that keeps one has the numbers of
// that moment, even if the event object is updated later.
engine::Vector2 PointerPosition(engine::PointerEvent& e) { return e.position; }
engine::Vector2 PressPosition(engine::PointerEvent& e) { return e.pressPosition; }
engine::Vector2 PointerDelta(engine::PointerEvent& e) { return e.delta; }
int ClickCount(engine::PointerEvent& e) { return e.clickCount; }
bool Dragging(engine::PointerEvent& e) { return e.dragging; }
// The button goes out as the number of its enum value.
int PointerButton(engine::PointerEvent& e) { return static_cast<int>(e.button); }
// The objects in the event are kept as handles and looked up on each read. A handler must be ready
// for null, for example when the pressed object was destroyed before the event reached it.
engine::SceneObject* PointerEnter(engine::PointerEvent& e) { return e.pointerEnter.Get(); }
engine::SceneObject* PointerPress(engine::PointerEvent& e) { return e.pointerPress.Get(); }
engine::SceneObject* PointerDrag(engine::PointerEvent& e) { return e.pointerDrag.Get(); }
int PointerId(engine::PointerEvent& e) { return e.pointerId; }
engine::SceneObject* RawPointerPress(engine::PointerEvent& e) { return e.rawPointerPress.Get(); }
bool EligibleForClick(engine::PointerEvent& e) { return e.eligibleForClick; }
float ClickTime(engine::PointerEvent& e) { return e.clickTime; }
bool IsPointerMoving(engine::PointerEvent& e) { return e.IsPointerMoving(); }

engine::Texture* RawTexture(engine::RawImage& r) { return r.texture.Get(); }
// The texture is kept in a handle that Get() reads back; the new texture does not resize the rect,
// which is a separate SetNativeSize call.
void SetRawTexture(engine::RawImage& r, engine::Texture* t) { r.texture = t; }
void RawNativeSize(engine::RawImage& r) { r.SetNativeSize(); }

std::shared_ptr<engine::Font> TextFont(engine::Text& t) { return t.font; }
// The text shares ownership of the font, so the font stays loaded while the text uses it. Glyphs
// differ between fonts, hence the mark for a mesh rebuild.
void SetTextFont(engine::Text& t, std::shared_ptr<engine::Font> font) {
  t.font = std::move(font);
  t.SetVerticesDirty();
}

}  // namespace

std::vector<BindingTable> UiTables() {
  std::vector<BindingTable> out;
  // The table behind every UIEventRef, such as the one a button's onClick returns. There is no
  // script constructor because a bare UIEventRef has a null resolve function and no owner, so it
  // could not lead to an event.
  out.push_back(Class<UIEventRef>("UIEvent", true)
                    .NoCtor()
                    .Method<&AddListener>("AddListener")
                    .Method<&RemoveListener>("RemoveListener")
                    .Method<&RemoveAllListeners>("RemoveAllListeners")
                    .Method<&Invoke>("Invoke")
                    .Method<&PersistentCount>("GetPersistentEventCount")
                    .Build());
  // Text, Image and RawImage name this table as their base, so an entry added here reaches all
  // three. uiRect and canvas are looked up by the graphic and cannot be assigned.
  out.push_back(Class<Graphic>("Graphic", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&GraphicColor, &SetGraphicColor>("color")
                    .Property<&RaycastTarget, &SetRaycastTarget>("raycastTarget")
                    .Property<&GraphicRect>("uiRect")
                    .Property<&GraphicCanvas>("canvas")
                    .Method<&SetVerticesDirty>("SetVerticesDirty")
                    .Method<&SetMaterialDirty>("SetMaterialDirty")
                    .Method<&SetAllDirty>("SetAllDirty")
                    .Method<&GetMesh>("GetMesh")
                    .Build());
  // The template setters are written out with type and member, since both are needed to pick the
  // instance. A new text field that affects the mesh needs a setter that calls SetVerticesDirty,
  // as those listed here do, except text itself, which uses the engine's setter.
  out.push_back(Class<engine::Text>("Text", true)
                    .Base<Graphic>()
                    .NoCtor()
                    .Property<&TextOf, &SetTextOf>("text")
                    .Property<&TextFont, &SetTextFont>("font")
                    .Property<&FontSize, &SetFontSize>("fontSize")
                    .Property<&FontStyleOf, &SetFontStyleOf>("fontStyle")
                    .Property<&TextMember<float, &engine::Text::lineSpacing>,
                              &SetTextMember<float, &engine::Text::lineSpacing>>("lineSpacing")
                    .Property<&TextMember<bool, &engine::Text::supportRichText>,
                              &SetTextMember<bool, &engine::Text::supportRichText>>("supportRichText")
                    .Property<&TextAlignment, &SetTextAlignment>("alignment")
                    .Property<&HorizontalOverflow, &SetHorizontalOverflow>("horizontalOverflow")
                    .Property<&VerticalOverflow, &SetVerticalOverflow>("verticalOverflow")
                    .Property<&PreferredWidth>("preferredWidth")
                    .Property<&PreferredHeight>("preferredHeight")
                    .Build());
  out.push_back(Class<engine::Image>("Image", true)
                    .Base<Graphic>()
                    .NoCtor()
                    .Property<&SpriteOf>("sprite")
                    .Property<&FillAmount, &SetFillAmount>("fillAmount")
                    .Property<&PreserveAspect, &SetPreserveAspect>("preserveAspect")
                    .Method<&SetNativeSize>("SetNativeSize")
                    .Build());
  // RawNativeSize appears to scripts as SetNativeSize, just as on Image. The C++ names differ so
  // that taking the address of either is not ambiguous.
  out.push_back(Class<engine::RawImage>("RawImage", true)
                    .Base<Graphic>()
                    .NoCtor()
                    .Property<&RawTexture, &SetRawTexture>("texture")
                    .Method<&RawNativeSize>("SetNativeSize")
                    .Build());
  // rootCanvas has no setter; it is found by the canvas on each read.
  out.push_back(Class<engine::Canvas>("Canvas", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&CanvasSortingOrder, &SetCanvasSortingOrder>("sortingOrder")
                    .Property<&WorldCamera, &SetWorldCamera>("worldCamera")
                    .Property<&RootCanvas>("rootCanvas")
                    .Build());
  // A script can mark an event as used but cannot take the mark back through this table: used is
  // read-only, and Use takes no argument.
  out.push_back(Class<engine::BaseEventData>("BaseEventData", true)
                    .NoCtor()
                    .Property<&Used>("used")
                    .Method<&Use>("Use")
                    .Build());
  // Every property here is read-only, so a handler can inspect the pointer but not alter what
  // later handlers see, apart from Use(), which comes from the base table.
  out.push_back(Class<engine::PointerEvent>("PointerEvent", true)
                    .Base<engine::BaseEventData>()
                    .NoCtor()
                    .Property<&PointerPosition>("position")
                    .Property<&PressPosition>("pressPosition")
                    .Property<&PointerDelta>("delta")
                    .Property<&ClickCount>("clickCount")
                    .Property<&Dragging>("dragging")
                    .Property<&PointerButton>("button")
                    .Property<&PointerEnter>("pointerEnter")
                    .Property<&PointerPress>("pointerPress")
                    .Property<&PointerDrag>("pointerDrag")
                    .Property<&PointerId>("pointerId")
                    .Property<&RawPointerPress>("rawPointerPress")
                    .Property<&EligibleForClick>("eligibleForClick")
                    .Property<&ClickTime>("clickTime")
                    .Method<&IsPointerMoving>("IsPointerMoving")
                    .Build());
  return out;
}

}  // namespace binding::platform
