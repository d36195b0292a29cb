#pragma once
// Registers the UI components of this layer with the component-type
// registry (scene descriptions, AddComponent by name).
namespace ui {
void RegisterComponents();
}
