/*
 * Carries toggles, small records and keyed tables between host and script, and declares the makers
 * of the widget tables. Each converter splits the work: Fits tests a script value without calling
 * the bound function, From builds the host value, and To makes the script value. From mostly casts
 * without testing again, so it must follow a Fits that returned true. Records and maps cross as
 * copies put together from the converters of their parts, while toggles cross as handles to the
 * component itself. A script exception met on the way leaves as a C++ exception.
 */
#pragma once
// Converters and table makers shared by the bindings of the UI widgets and
// scene behaviours (toggles, lists, red dots, the small scene components).
#include <map>
#include <string>
#include <utility>

#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/contact_listeners.h"
#include "scene/args_binder.h"
#include "scene/random_point.h"
#include "script/binding/binding_table.h"
#include "script/binding/convert.h"
#include "script/binding/reach.h"
#include "ui/toggle/ui_toggle.h"

namespace binding {

namespace widgets {
// A missing key reads as undefined, so the caller's converter decides whether that is acceptable.
// The read can run script code, such as a getter, and may therefore fail; Checked takes the result
// for that reason.
inline v8::Local<v8::Value> ReadKey(HostState& s, v8::Local<v8::Object> object, const char* key) {
  return detail::Checked(object->Get(s.Context(), s.Key(key)));
}
// Set gives Nothing when script code threw during the write. Throwing here ends the conversion at
// once instead of handing out a half-filled object.
inline void WriteKey(HostState& s, v8::Local<v8::Object> object, const char* key, v8::Local<v8::Value> value) {
  if (object->Set(s.Context(), s.Key(key), value).IsNothing()) throw ScriptThrew{};
}
// A plain script object (not a host object's wrapper).
inline bool IsPlainObject(v8::Local<v8::Value> v) { return v->IsObject() && !HostState::HolderOf(v); }
}  // namespace widgets

// A toggle crosses as its component's handle; any engine object that is a
// toggle fits, and so do null and undefined.
template <>
inline constexpr bool kNotAHandle<IUIToggle> = true;
// Pointers cross here instead of through the general handle converter, because IUIToggle is an
// interface that has to be found from the engine object by dynamic_cast.
template <>
struct Converter<IUIToggle*> {
  // A handle whose reference now gives null still fits, and From turns it into a null pointer.
  // Bound functions that take a toggle must therefore expect null even when the script passed an
  // object.
  static bool Fits(HostState&, v8::Local<v8::Value> v) {
    if (v->IsNullOrUndefined()) return true;
    Holder* h = HostState::HolderOf(v);
    if (!h || !h->IsEngineObject()) return false;
    engine::Object* o = h->ref.Get();
    return !o || dynamic_cast<IUIToggle*>(o) != nullptr;
  }
  // Null, undefined, a wrapper of something other than an engine object, and an engine object that
  // is no toggle all end as nullptr. dynamic_cast of a null pointer gives null, so the result of
  // ref.Get() needs no test first.
  static IUIToggle* From(HostState&, v8::Local<v8::Value> v) {
    Holder* h = HostState::HolderOf(v);
    return h && h->IsEngineObject() ? dynamic_cast<IUIToggle*>(h->ref.Get()) : nullptr;
  }
  // ToggleObject leads from the interface back to the engine object, the reverse of the cast in
  // From, so the script receives the component's handle.
  static v8::Local<v8::Value> To(HostState& s, IUIToggle* toggle) {
    if (!toggle) return v8::Null(s.Isolate());
    return Converter<engine::Object*>::To(s, &toggle->ToggleObject());
  }
};

// Follows the pointer converter in all three steps, so a ToggleRef parameter accepts exactly what
// an IUIToggle* parameter does, and an empty reference reaches the script as null.
template <>
struct Converter<ToggleRef> {
  static bool Fits(HostState& s, v8::Local<v8::Value> v) { return Converter<IUIToggle*>::Fits(s, v); }
  static ToggleRef From(HostState& s, v8::Local<v8::Value> v) { return ToggleRef(Converter<IUIToggle*>::From(s, v)); }
  static v8::Local<v8::Value> To(HostState& s, const ToggleRef& t) { return Converter<IUIToggle*>::To(s, t.Get()); }
};

// A text argument crosses as a plain script object { name, value }, a copy.
template <>
struct Converter<ValueBind> {
  // Both keys have to fit, unlike a state entry, where one is enough. Returning false only means
  // that this form does not match; nothing is thrown for a wrong type.
  static bool Fits(HostState& s, v8::Local<v8::Value> v) {
    if (!widgets::IsPlainObject(v)) return false;
    auto o = v.As<v8::Object>();
    return Converter<std::string>::Fits(s, widgets::ReadKey(s, o, "name")) &&
           Converter<std::string>::Fits(s, widgets::ReadKey(s, o, "value"));
  }
  // The braces fill ValueBind by position, name first and value second, so the order of its
  // members matters. Both are strings, and the compiler would not notice a swap.
  static ValueBind From(HostState& s, v8::Local<v8::Value> v) {
    auto o = v.As<v8::Object>();
    return {Converter<std::string>::From(s, widgets::ReadKey(s, o, "name")),
            Converter<std::string>::From(s, widgets::ReadKey(s, o, "value"))};
  }
  static v8::Local<v8::Value> To(HostState& s, const ValueBind& arg) {
    auto o = v8::Object::New(s.Isolate());
    widgets::WriteKey(s, o, "name", Converter<std::string>::To(s, arg.name));
    widgets::WriteKey(s, o, "value", Converter<std::string>::To(s, arg.value));
    return o;
  }
};

// An object argument: { name: text, value: engine object or null }.
template <>
struct Converter<ObjectBind> {
  // The value is tested as a reference to any engine object, so no particular component type is
  // asked for here.
  static bool Fits(HostState& s, v8::Local<v8::Value> v) {
    if (!widgets::IsPlainObject(v)) return false;
    auto o = v.As<v8::Object>();
    return Converter<std::string>::Fits(s, widgets::ReadKey(s, o, "name")) &&
           Converter<engine::Ref<engine::Object>>::Fits(s, widgets::ReadKey(s, o, "value"));
  }
  // The value is kept as an engine::Ref rather than a raw pointer, and To passes that same Ref on
  // without taking the pointer out.
  static ObjectBind From(HostState& s, v8::Local<v8::Value> v) {
    auto o = v.As<v8::Object>();
    return {Converter<std::string>::From(s, widgets::ReadKey(s, o, "name")),
            Converter<engine::Ref<engine::Object>>::From(s, widgets::ReadKey(s, o, "value"))};
  }
  static v8::Local<v8::Value> To(HostState& s, const ObjectBind& arg) {
    auto o = v8::Object::New(s.Isolate());
    widgets::WriteKey(s, o, "name", Converter<std::string>::To(s, arg.name));
    widgets::WriteKey(s, o, "value", Converter<engine::Ref<engine::Object>>::To(s, arg.value));
    return o;
  }
};

// A 2D collision seen from one side: { collider, otherCollider }.
template <>
struct Converter<engine::Contact2D> {
  // Both colliders have to fit the Collider2D converter. Other keys on the object are ignored and
  // do not come through From.
  static bool Fits(HostState& s, v8::Local<v8::Value> v) {
    if (!widgets::IsPlainObject(v)) return false;
    auto o = v.As<v8::Object>();
    return Converter<engine::Collider2D*>::Fits(s, widgets::ReadKey(s, o, "collider")) &&
           Converter<engine::Collider2D*>::Fits(s, widgets::ReadKey(s, o, "otherCollider"));
  }
  // The script's collider becomes the host's self and otherCollider becomes other, filled by
  // position. Both have the same type, so swapping the two lines would compile and turn the
  // collision round to the other side.
  static engine::Contact2D From(HostState& s, v8::Local<v8::Value> v) {
    auto o = v.As<v8::Object>();
    return {Converter<engine::Collider2D*>::From(s, widgets::ReadKey(s, o, "collider")),
            Converter<engine::Collider2D*>::From(s, widgets::ReadKey(s, o, "otherCollider"))};
  }
  static v8::Local<v8::Value> To(HostState& s, const engine::Contact2D& c) {
    auto o = v8::Object::New(s.Isolate());
    widgets::WriteKey(s, o, "collider", Converter<engine::Collider2D*>::To(s, c.self));
    widgets::WriteKey(s, o, "otherCollider", Converter<engine::Collider2D*>::To(s, c.other));
    return o;
  }
};

// Keyed tables cross as script Maps (host-object keys by their one wrapper).
template <class K, class V>
struct Converter<std::map<K, V>> {
  // AsArray lays the Map out flat as key, value, key, value: two entries give length 4, and i
  // takes 0 and 2. A single pair that does not fit refuses the whole Map, while an empty Map fits.
  static bool Fits(HostState& s, v8::Local<v8::Value> v) {
    if (!v->IsMap()) return false;
    auto pairs = v.As<v8::Map>()->AsArray();
    for (uint32_t i = 0; i + 1 < pairs->Length(); i += 2) {
      if (!Converter<K>::Fits(s, detail::Checked(pairs->Get(s.Context(), i))) ||
          !Converter<V>::Fits(s, detail::Checked(pairs->Get(s.Context(), i + 1)))) {
        return false;
      }
    }
    return true;
  }
  // When two script keys convert to the same K, the later one in the Map wins. The script's
  // insertion order is lost, since std::map sorts by key.
  static std::map<K, V> From(HostState& s, v8::Local<v8::Value> v) {
    std::map<K, V> out;
    auto pairs = v.As<v8::Map>()->AsArray();
    for (uint32_t i = 0; i + 1 < pairs->Length(); i += 2) {
      out.insert_or_assign(Converter<K>::From(s, detail::Checked(pairs->Get(s.Context(), i))),
                           Converter<V>::From(s, detail::Checked(pairs->Get(s.Context(), i + 1))));
    }
    return out;
  }
  // Entries go in by the host's key order, which becomes the order in which the script iterates.
  // The Map is a copy, so adding to it leaves the host's table unchanged.
  static v8::Local<v8::Value> To(HostState& s, const std::map<K, V>& values) {
    auto map = v8::Map::New(s.Isolate());
    for (const auto& [key, value] : values) {
      if (map->Set(s.Context(), Converter<K>::To(s, key), Converter<V>::To(s, value)).IsEmpty()) throw ScriptThrew{};
    }
    return map;
  }
};

// RandomPoint's use counts: a script Map from transform to count.
template <>
struct Converter<RandomPoint::UseCounts> {
  using Item = RandomPoint::UseCounts::Item;
  static bool Fits(HostState& s, v8::Local<v8::Value> v) {
    return IsTransformMap(s, v);
  }
  // The pairs are gathered in the Map's own order and handed over in one Assign, so a conversion
  // that throws halfway leaves no partly filled counts behind.
  static RandomPoint::UseCounts From(HostState& s, v8::Local<v8::Value> v) {
    RandomPoint::UseCounts out;
    std::vector<Item> items;
    auto pairs = v.As<v8::Map>()->AsArray();
    for (uint32_t i = 0; i + 1 < pairs->Length(); i += 2) {
      items.emplace_back(Converter<engine::Ref<engine::Transform>>::From(s, detail::Checked(pairs->Get(s.Context(), i))),
                         Converter<int>::From(s, detail::Checked(pairs->Get(s.Context(), i + 1))));
    }
    out.Assign(std::move(items));
    return out;
  }
  // Points whose reference gives null are left out: three items with one such point give a Map of
  // size 2. Otherwise they would all share the single key null, and Fits would refuse that Map
  // when the script passed it back.
  static v8::Local<v8::Value> To(HostState& s, const RandomPoint::UseCounts& counts) {
    auto map = v8::Map::New(s.Isolate());
    for (const auto& [point, count] : counts.Items()) {
      if (!point) continue;
      if (map->Set(s.Context(), Converter<engine::Transform*>::To(s, point.Get()), Converter<int>::To(s, count)).IsEmpty()) {
        throw ScriptThrew{};
      }
    }
    return map;
  }

 private:
  // Null and undefined keys are turned away before the transform converter is asked, because a
  // count without a point has no meaning. An empty Map passes.
  static bool IsTransformMap(HostState& s, v8::Local<v8::Value> v) {
    if (!v->IsMap()) return false;
    auto pairs = v.As<v8::Map>()->AsArray();
    for (uint32_t i = 0; i + 1 < pairs->Length(); i += 2) {
      auto key = detail::Checked(pairs->Get(s.Context(), i));
      if (key->IsNullOrUndefined() || !Converter<engine::Transform*>::Fits(s, key) ||
          !Converter<int>::Fits(s, detail::Checked(pairs->Get(s.Context(), i + 1)))) {
        return false;
      }
    }
    return true;
  }
};

namespace widgets {
// Scene behaviours (camera registry, curve asset, small components).
BindingTable CameraMgrTable();
// Declaring a maker binds nothing by itself. It also has to stand in kTables in
// bind_widgets_declare.cpp, whose loop calls each maker at program start and gives the table to
// the Registry.
BindingTable AnimationCurveAssetTable();
BindingTable ArgsBinderTable();
BindingTable DestroySelfTable();
BindingTable LocationVisibleStateTable();
BindingTable OnCollisionEventTable();
BindingTable RandomPointTable();
BindingTable SeatComponentTable();
// Red dots.
BindingTable RedDotManagerTable();
// Toggles: the event type first, then the groups and the button.
BindingTable ToggleEventTable();
BindingTable IUIGroupTable();
// Built on IUIGroup, so its maker has to come after IUIGroupTable in kTables.
BindingTable UICheckBoxGroupTable();
BindingTable UIToggleButtonTable();
// Lists and choosers.
BindingTable UIScrollViewTable();
BindingTable DropListTable();
BindingTable TabGroupTable();
BindingTable UICircularScrollViewTable();
BindingTable ScratchCardUITable();
BindingTable ClickThroughTable();
BindingTable MouseSimulatorTable();
BindingTable NotClickCheckTable();
// The small widgets.
BindingTable UIFollow3DTable();
BindingTable NumberTextComponentTable();
BindingTable StateControlActiveTable();
BindingTable ImageExTable();
BindingTable InputfieldExTable();
BindingTable KeyboardHandleTable();
BindingTable VideoPlayerControllerTable();

// Buttons.
BindingTable ButtonExTable();
BindingTable ButtonLongPressTable();

// Language data and the translated texts.
BindingTable LangInfoTable();
BindingTable LanguageManagerTable();
BindingTable AutoTranslateTable();
// Sorting order and walk regions.
BindingTable OrderOffsetTable();
// Bound on engine::Component like OrderOffset, so neither of the two has to be registered before
// the other.
BindingTable OrderOffsetDynamicTable();
BindingTable WalkRegionTable();
BindingTable WalkRegionDetectorTable();
// Navigation movement.
BindingTable NavComponentTable();
// Text tips.
BindingTable TextTipManagerTable();
// UI animations, tween and animation utilities.
BindingTable ButtonClickTable();
BindingTable ImageScaleTable();
BindingTable NumberChangeTable();
BindingTable PanelScaleTable();
BindingTable ScaleTipSyncTable();
BindingTable ShakeTipTable();
BindingTable UIItemCommonTable();
BindingTable TweenUtilTable();
BindingTable EffectTimeTable();
BindingTable AnimationExTable();
}  // namespace widgets

}  // namespace binding
