#pragma once
// Registers the sorting and walk-region components by name.
namespace scene {
void RegisterSortingComponents();
}
