// MessageManager: scripts make their own tables; the singleton and the typed
// members stay host-only.
#include "runtime/message_manager.h"
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"

namespace binding::types {

BindingTable MessageManagerTable() {
  return Class<MessageManager>("MessageManager")
      .Ctor<>()
      .Method<&MessageManager::Init>("Init")
      .Method<&MessageManager::Has>("Has")
      .Method<&MessageManager::Clear>("Clear")
      .Build();
}

}  // namespace binding::types
