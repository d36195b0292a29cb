// Kept apart from the rest of the handle so that only users of this tie need
// the scene-object code at link time.
#include "platform/engine/engine_log.h"
#include "platform/engine/scene_object.h"
#include "platform/kit/unregister_handle.h"

namespace kit {

const UnRegisterHandle& UnRegisterHandle::UnRegisterWhenDestroyed(engine::SceneObject* object) const {
  if (object == nullptr || object->IsDestroyed()) {
    engine::EngineLog::Warning("event handler tied to a missing scene object; unregistered at once");
    UnRegister();
    return *this;
  }
  // The listener holds a copy: it refers to the handler, not to this handle.
  object->AddDestroyListener([handle = *this] { handle.UnRegister(); });
  return *this;
}

}  // namespace kit
