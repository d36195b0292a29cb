#pragma once
// Registers the scene components of this layer with the component-type
// registry (scene descriptions, AddComponent by name).
namespace scene {
void RegisterComponents();
}
