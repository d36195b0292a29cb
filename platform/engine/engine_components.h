#pragma once
// The engine's own component classes, declared in the component registry
// under their script names ("Transform", "UIRect", "Text", ...). The registry
// calls this once before its first use (and again after Clear).

namespace engine {

void DeclareEngineComponents();

}  // namespace engine
