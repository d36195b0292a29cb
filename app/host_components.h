#pragma once
// Registers the host's component types so scene descriptions can name them.
namespace app {
void RegisterHostComponents();
}
