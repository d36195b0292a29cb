#pragma once
// Registers the tween library's components (the editor tween component) with
// the component-type registry, for scene descriptions and AddComponent.
namespace tween {
void RegisterComponents();
}
