// Engine objects (the base of scene objects, components and assets), UI
// rectangles and sprites.
#include "platform/engine/object.h"
#include "platform/engine/ui/ui_assets.h"
#include "platform/engine/ui/ui_rect.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {

using engine::Object;
using engine::UIRect;
using engine::Vector2;

// Makes engine objects, UI rectangles and sprites usable from scripts. Small free functions
// forward to the engine's members, and ObjectTables hands their addresses to the class builder as
// template arguments, getting one table per type. A script access thus runs from the table entry
// through a wrapper to the engine object, and the wrappers keep no state of their own.
std::string Name(Object& o) { return o.Name(); }
void SetName(Object& o, std::string name) { o.SetName(std::move(name)); }
// The platform's int, as GetInstanceIDEx gives it.
int InstanceId(Object& o) { return static_cast<int>(o.InstanceId()); }
// "name (Type)", as a script prints the object.
std::string ToText(Object& o) {
  // A null class falls back to the name Object itself is bound under below, so an object named
  // Door would then give "Door (EngineObject)".
  const ClassInfo* cls = ClassInfo::NearestBound(o);
  return o.Name() + " (" + (cls ? cls->Name() : std::string("EngineObject")) + ")";
}
// Takes a pointer where the other wrappers take a reference, so a null argument can arrive here
// and is ignored. The engine:: qualifier on the inner call matters, because the bare name would
// also find this wrapper.
void Destroy(Object* object) {
  if (object) engine::Destroy(object);
}

Vector2 AnchoredPosition(UIRect& r) { return r.AnchoredPosition(); }
void SetAnchoredPosition(UIRect& r, Vector2 v) { r.SetAnchoredPosition(v); }
Vector2 SizeDelta(UIRect& r) { return r.SizeDelta(); }
void SetSizeDelta(UIRect& r, Vector2 v) { r.SetSizeDelta(v); }
Vector2 AnchorMin(UIRect& r) { return r.AnchorMin(); }
void SetAnchorMin(UIRect& r, Vector2 v) { r.SetAnchorMin(v); }
Vector2 AnchorMax(UIRect& r) { return r.AnchorMax(); }
void SetAnchorMax(UIRect& r, Vector2 v) { r.SetAnchorMax(v); }
Vector2 Pivot(UIRect& r) { return r.Pivot(); }
void SetPivot(UIRect& r, Vector2 v) { r.SetPivot(v); }
engine::Rect RectOf(UIRect& r) { return r.GetRect(); }

Vector2 PixelSize(engine::Sprite& s) { return s.PixelSize(); }
float PixelsPerUnit(engine::Sprite& s) { return s.PixelsPerUnit(); }

}  // namespace

std::vector<BindingTable> ObjectTables() {
  std::vector<BindingTable> out;
  out.push_back(Class<Object>("EngineObject", true)
                    .NoCtor()
                    .Property<&Name, &SetName>("name")
                    .Method<&InstanceId>("GetInstanceID")
                    .Method<&ToText>("ToString")
                    .Static<&Destroy>("Destroy")
                    .Build());
  // A property given two functions can be read and written; rect has a getter alone, so a script
  // changes the rectangle through the other five.
  out.push_back(Class<UIRect>("UIRect", true)
                    .Base<engine::Transform>()
                    .NoCtor()
                    .Property<&AnchoredPosition, &SetAnchoredPosition>("anchoredPosition")
                    .Property<&SizeDelta, &SetSizeDelta>("sizeDelta")
                    .Property<&AnchorMin, &SetAnchorMin>("anchorMin")
                    .Property<&AnchorMax, &SetAnchorMax>("anchorMax")
                    .Property<&Pivot, &SetPivot>("pivot")
                    .Property<&RectOf>("rect")
                    .Build());
  out.push_back(Class<engine::Sprite>("Sprite", true)
                    .Base<Object>()
                    .NoCtor()
                    .Property<&PixelSize>("pixelSize")
                    .Property<&PixelsPerUnit>("pixelsPerUnit")
                    .Build());
  return out;
}

}  // namespace binding::platform
