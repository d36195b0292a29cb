#pragma once
// Delivers one event to the listeners of a scene object: every active,
// enabled component that implements L, in the order added. The list is taken
// first, so listeners that add or destroy components do not disturb it; an
// exception from one listener is logged and the others still run.
#include <exception>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace engine::detail {

template <class L, class F>
void DeliverTo(SceneObject* object, F&& call) {
  if (!object || object->IsDestroyed()) return;
  std::vector<Ref<Component>> targets;
  for (Component* c : object->Components()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<L*>(c)) targets.emplace_back(c);
  }
  for (const auto& ref : targets) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    try {
      call(*dynamic_cast<L*>(c));
    } catch (const std::exception& e) {
      EngineLog::Exception(e);
    }
  }
}

}  // namespace engine::detail
