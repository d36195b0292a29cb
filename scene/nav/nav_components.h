#pragma once
// Registers the navigation movement components by name.
namespace scene {
void RegisterNavComponents();
}
