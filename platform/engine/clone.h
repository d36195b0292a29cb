#pragma once
// Live cloning: a copy of a scene-object subtree in its current state.
//
// The copy has the original's names, tags, layers and own active flags, its
// transforms and UI rectangles, and every component of a registered type
// (component_registry.h) with its enabled flag and field values; references
// that point inside the subtree point at the copies, references outside it
// are kept. A component whose type is not registered has no copy: it is left
// out and logged. The copy is built inactive, so no lifecycle runs until
// every field is in place; then its root takes the original's own active
// flag (its effective flag depends on its new parent).
//
// Placement of the copy's root: with a parent and keepWorld false, the
// original's local placement relative to the new parent (a UI rectangle
// keeps its anchored position in the new parent's area); with keepWorld
// true, or as a new root, the original's world placement.
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"

namespace engine {

// nullptr (logged) when the original is missing or being destroyed, or the
// parent refuses children.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr, bool keepWorld = false);
// The copy at a world position and rotation, under parent.
SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);

namespace detail {
// Builds the copy as an inactive root placed as the original's local
// placement; the caller places it and switches it on.
SceneObject* CloneInactive(const SceneObject* original);
}  // namespace detail

}  // namespace engine
