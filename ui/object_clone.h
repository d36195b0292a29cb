#pragma once
// Copies of live scene objects for the UI components that build rows, cells
// and tabs from templates: the subtree's names, tags, layers, own active
// flags, local placement (UI rectangles with their anchors, pivot, anchored
// position and size delta) and the components that have a copy registered
// here; other components are left out. The copy is built inactive and
// switched to the original's own active flag at the end, so its components'
// creation steps see their copied fields.
#include <functional>
#include <typeindex>

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"

namespace ui {

// keepWorld: the copy keeps the original's world placement under parent;
// otherwise its local placement. A null parent makes the copy a root.
// Null for a missing or destroyed original.
engine::SceneObject* CloneObject(const engine::SceneObject* original, engine::SceneObject* parent = nullptr,
                                 bool keepWorld = false);

using ComponentCopy = std::function<void(const engine::Component& from, engine::SceneObject& to)>;
void RegisterCopy(std::type_index type, ComponentCopy copy);

// Adds a T to `to` with the fields of `from` (T copy-assignable fields only
// through `assign`).
template <class T>
void RegisterCopy(std::function<void(const T& from, T& to)> assign) {
  RegisterCopy(std::type_index(typeid(T)), [assign](const engine::Component& from, engine::SceneObject& to) {
    if (T* made = to.Add<T>()) assign(static_cast<const T&>(from), *made);
  });
}

}  // namespace ui
