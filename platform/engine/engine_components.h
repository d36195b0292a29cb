#pragma once
// The engine stand-in's own component classes in the component registry
// (component_registry.h), under their script names ("Transform", "UIRect",
// "Text", ...), with the fields that scene and template descriptions use
// (docs/scene-format.md lists them) and their copies for cloning.
namespace engine {

// Registers the concrete types with fields and copies. Safe to call more
// than once.
void RegisterEngineComponents();
// Declares the bases and the transform, then registers the concrete types;
// the registry calls it once before its first use (and again after Clear).
void DeclareEngineComponents();

}  // namespace engine
