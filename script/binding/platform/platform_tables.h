#pragma once
// The binding tables of the platform's own types: what a script can do with
// a stand-in object it receives (a text, a button, a tween, a camera ...).
// They are declared like the host's tables (class_builder.h, with
// `Class<T>("Name", true)`: a platform table), are listed by
// tavrin-binding-dump with "platform", and count toward no host total.
//
// Adding the tables of a new platform piece:
//   1. a file of its own here, `<piece>_tables.cpp`, with a function
//      `std::vector<BindingTable> <Piece>Tables()` returning one table per type
//      (members the stand-in offers, under its own names);
//   2. its declaration below and its line in kPlatformFamilies;
//   3. the file in script/CMakeLists.txt.
// The reachability test (tests/script/binding/registry_test.cpp) fails while
// a stand-in class reaches the scripts through a bound member with no table.
// A class that crosses in a form of its own (as another object's handle, a
// name, a plain script object) says so with kNotAHandle (reach.h) beside
// its converter.
#include <array>
#include <vector>

#include "script/binding/binding_table.h"

namespace binding::platform {

using Family = std::vector<BindingTable> (*)();

// Engine objects, UI rectangles, sprites.
std::vector<BindingTable> ObjectTables();
// The UI toolkit: graphics, texts, images, buttons and their events, canvases, pointer events.
std::vector<BindingTable> UiTables();
// Selectables (interactable, state, transition, target graphic) and buttons with their click event.
std::vector<BindingTable> SelectableTables();
// Cameras, the screen, renderers, legacy animation, particles.
std::vector<BindingTable> RenderTables();
// Tweens, navigation agents and paths, the package's asset handle.
std::vector<BindingTable> ServiceTables();
// Sequences, the editor tween component, new sequences and kill by target.
std::vector<BindingTable> TweenTables();
// 2D physics: colliders, bodies, ray casts and point queries.
std::vector<BindingTable> PhysicsTables();
// Layout groups and the size fitter, the event system, the event trigger.
std::vector<BindingTable> LayoutTables();
// Scene management and random numbers.
std::vector<BindingTable> SceneTables();
// Animation curves and their keys.
std::vector<BindingTable> CurveTables();
// Textures, render textures, fonts, the skeletal-animation runtime.
std::vector<BindingTable> MediaTables();
// The built-in resources shipped with the application.
std::vector<BindingTable> ResourcesTables();
// The JSON text utility over bound host records.
std::vector<BindingTable> JsonTables();
// The UI mesh builder that graphics rebuild and mesh effects change.
std::vector<BindingTable> MeshTables();
// The scroll view and its value-changed event.
std::vector<BindingTable> ScrollTables();
// The input field and its text events.
std::vector<BindingTable> InputFieldTables();
// The video player.
std::vector<BindingTable> VideoTables();

inline constexpr auto kPlatformFamilies = std::to_array<Family>({
    &ObjectTables,
    &UiTables,
    &SelectableTables,
    &RenderTables,
    &ServiceTables,
    &TweenTables,
    &PhysicsTables,
    &LayoutTables,
    &SceneTables,
    &CurveTables,
    &MediaTables,
    &ResourcesTables,
    &JsonTables,
    &MeshTables,
    &ScrollTables,
    &InputFieldTables,
    &VideoTables,
});

}  // namespace binding::platform
