// The component classes scripts may name when they ask the extension
// libraries for a component by type.
#include <array>
#include <string>
#include <utility>

#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/rigidbody2d.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/ui_rect.h"
#include "platform/js/convert.h"
#include "script/binding/bind_extensions_support.h"

namespace binding::extlib {

namespace {

using extensions::ComponentType;

// Turns what a script passes as a component type into the engine's type descriptor. A constant
// table pairs each accepted name with a function that fetches its descriptor; ComponentTypeByName
// searches that table and answers null for a miss, while ComponentTypeOf first gets a name out of
// the script value and throws for a miss. A class missing from the table cannot be named by
// scripts through these lookups, so supporting one more means adding a row.
struct NamedType {
  std::string_view name;
  // Holds a function and not the descriptor itself, so building the constant table calls no
  // ComponentType::Of; that happens when an entry is matched.
  const ComponentType& (*type)();
};

template <class T>
constexpr NamedType Named(std::string_view name) {
  // The lambda captures nothing, which is what lets it convert to the plain function pointer in
  // NamedType.
  return {name, [] () -> const ComponentType& { return ComponentType::Of<T>(); }};
}

// Script names are the engine classes' own names.
constexpr std::array kComponentTypes = {
    Named<engine::Component>("Component"),
    Named<engine::Transform>("Transform"),
    Named<engine::UIRect>("UIRect"),
    Named<engine::Camera>("Camera"),
    Named<engine::Canvas>("Canvas"),
    Named<engine::Graphic>("Graphic"),
    Named<engine::Image>("Image"),
    Named<engine::RawImage>("RawImage"),
    Named<engine::Text>("Text"),
    Named<engine::Button>("Button"),
    Named<engine::EventTrigger>("EventTrigger"),
    Named<engine::EventSystem>("EventSystem"),
    Named<engine::UIRaycaster>("UIRaycaster"),
    Named<engine::LayoutGroup>("LayoutGroup"),
    Named<engine::HorizontalLayoutGroup>("HorizontalLayoutGroup"),
    Named<engine::VerticalLayoutGroup>("VerticalLayoutGroup"),
    Named<engine::GridLayoutGroup>("GridLayoutGroup"),
    Named<engine::ContentSizeFitter>("ContentSizeFitter"),
    Named<engine::Collider>("Collider"),
    Named<engine::BoxCollider>("BoxCollider"),
    Named<engine::Collider2D>("Collider2D"),
    Named<engine::BoxCollider2D>("BoxCollider2D"),
    Named<engine::CircleCollider2D>("CircleCollider2D"),
    Named<engine::Rigidbody2D>("Rigidbody2D"),
    Named<engine::Renderer>("Renderer"),
    Named<engine::MeshRenderer>("MeshRenderer"),
    Named<engine::SpriteRenderer>("SpriteRenderer"),
    Named<engine::ParticleSystem>("ParticleSystem"),
    Named<engine::LegacyAnimation>("LegacyAnimation"),
};

}  // namespace

// Compares whole names, case included, row by row: "Button" finds its entry, "button" runs through
// the table and gives null.
const ComponentType* ComponentTypeByName(std::string_view name) {
  for (const NamedType& entry : kComponentTypes) {
    if (entry.name == name) return &entry.type();
  }
  return nullptr;
}

// Accepts a class constructor or a name, so a constructor whose function name is "Image" and the
// text "Image" reach the same row.
const ComponentType& ComponentTypeOf(HostState& s, v8::Local<v8::Value> v) {
  // A class constructor carries its class's short name.
  std::string name = v->IsFunction() ? js::ToUtf8(s.Isolate(), v.As<v8::Function>()->GetName())
                                     : js::ToUtf8(s.Isolate(), v);
  // The result is a reference and cannot express a miss, so an unknown name has to leave by
  // exception.
  if (const ComponentType* type = ComponentTypeByName(name)) return *type;
  throw runtime::ArgumentError("no component type is named \"" + name + "\"");
}

}  // namespace binding::extlib
