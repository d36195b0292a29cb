#pragma once
// Registers the engine stand-in's own component types with the component
// registry (component_registry.h), under the names and with the fields that
// scene and template descriptions use (docs/scene-format.md lists them), and
// with their copies for cloning. Safe to call more than once.
namespace engine {

void RegisterEngineComponents();

}  // namespace engine
