/*
 * Copies a subtree by walking it recursively and looking up each component's exact type in a table
 * of copy functions. CloneObject has Build make the whole copy as an inactive root, then places
 * it, attaches it to the parent and sets its active flag last. RegisterCopy extends the same
 * table, which starts with text, image and button.
 */
#include "ui/object_clone.h"

#include <map>

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"

namespace ui {
namespace {

std::map<std::type_index, ComponentCopy>& Copies();

void CopyGraphic(const engine::Graphic& from, engine::Graphic& to) {
  to.color = from.color;
  to.raycastTarget = from.raycastTarget;
}

// The engine's UI pieces the templates are made of.
std::map<std::type_index, ComponentCopy> BuiltInCopies() {
  std::map<std::type_index, ComponentCopy> out;
  auto add = [&out]<class T>(std::function<void(const T&, T&)> assign) {
    // The key is typeid(T) and Build looks up the component's dynamic type, which is what makes
    // the static_cast below valid. Each function adds the component itself, and assigns nothing if
    // Add gives null.
    out[std::type_index(typeid(T))] = [assign](const engine::Component& from, engine::SceneObject& to) {
      if (T* made = to.Add<T>()) assign(static_cast<const T&>(from), *made);
    };
  };
  add.template operator()<engine::Text>([](const engine::Text& f, engine::Text& t) {
    CopyGraphic(f, t);
    t.text = f.text;
    t.font = f.font;
    t.fontSize = f.fontSize;
  });
  add.template operator()<engine::Image>([](const engine::Image& f, engine::Image& t) {
    CopyGraphic(f, t);
    t.sprite = f.sprite;
    t.preserveAspect = f.preserveAspect;
    t.SetFillAmount(f.FillAmount());
  });
  add.template operator()<engine::Button>([](const engine::Button& f, engine::Button& t) {
    t.interactable = f.interactable;
  });
  return out;
}

std::map<std::type_index, ComponentCopy>& Copies() {
  // Built on first use, so a registration made during static initialisation finds the table ready,
  // with the built-in entries already in it.
  static std::map<std::type_index, ComponentCopy> copies = BuiltInCopies();
  return copies;
}

void CopyPlacement(const engine::SceneObject& from, engine::SceneObject& to) {
  const engine::Transform* f = from.Transform();
  engine::Transform* t = to.Transform();
  if (const engine::UIRect* fr = engine::UIRect::Of(&from)) {
    if (engine::UIRect* tr = engine::UIRect::Of(&to)) {
      tr->SetAnchors(fr->AnchorMin(), fr->AnchorMax());
      tr->SetPivot(fr->Pivot());
      tr->SetSizeDelta(fr->SizeDelta());
    }
  }
  // Set after the anchors, pivot and size, so the local position has the last word over any
  // movement they cause.
  t->SetLocalPosition(f->LocalPosition());
  t->SetLocalRotation(f->LocalRotation());
  t->SetLocalScale(f->LocalScale());
}

engine::SceneObject* Build(const engine::SceneObject& from, engine::SceneObject* parent) {
  // The kind of transform is chosen at creation, so that CopyPlacement finds a rectangle on both
  // sides.
  engine::SceneObject* to = engine::UIRect::Of(&from) ? engine::SceneObject::Create<engine::UIRect>(from.Name(), parent)
                                                      : engine::SceneObject::Create(from.Name(), parent);
  if (!to) return nullptr;
  to->SetActive(false);
  to->SetTag(from.Tag());
  to->SetLayer(from.Layer());
  CopyPlacement(from, *to);
  for (engine::Component* c : from.Components()) {
    // The new object already has its transform, placed above; destroyed components are not carried
    // over.
    if (c == from.Transform() || c->IsDestroyed()) continue;
    // Matches the exact type only: a class derived from a registered one needs its own
    // registration, or it is left out.
    auto it = Copies().find(std::type_index(typeid(*c)));
    if (it != Copies().end()) it->second(*c, *to);
  }
  for (engine::SceneObject* child : from.Children()) {
    // The child's flag can be set at once, since its parent is still inactive and holds back the
    // whole subtree until CloneObject switches the root on.
    if (engine::SceneObject* made = Build(*child, to)) made->SetActive(child->ActiveSelf());
  }
  return to;
}

}  // namespace

engine::SceneObject* CloneObject(const engine::SceneObject* original, engine::SceneObject* parent, bool keepWorld) {
  if (!original || original->IsDestroyed()) return nullptr;
  engine::SceneObject* copy = Build(*original, nullptr);
  if (!copy) return nullptr;
  // The copy is still a root holding the original's local values. An original at 10 under a parent
  // at 100 stands at 110 in the world, so that position must be set before SetParent is told to
  // keep it.
  if (keepWorld) {
    copy->Transform()->SetPosition(original->Transform()->Position());
    copy->Transform()->SetRotation(original->Transform()->Rotation());
  }
  if (parent) copy->SetParent(parent, keepWorld);
  // Comes after SetParent, so the copy wakes already in its place.
  copy->SetActive(original->ActiveSelf());
  return copy;
}

// A later registration for the same type replaces the earlier one, built-in entries included.
void RegisterCopy(std::type_index type, ComponentCopy copy) { Copies()[type] = std::move(copy); }

}  // namespace ui
