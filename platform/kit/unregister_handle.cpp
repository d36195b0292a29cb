/*
 * Turns a handle back into its handler by locking the weak table, finding the event type's list
 * and searching it by id.
 */
#include "platform/kit/unregister_handle.h"

#include "platform/kit/event_bus.h"

namespace kit {

void UnRegisterHandle::UnRegister() const {
  if (auto table = table_.lock()) {
    if (auto* list = table->Find(type_)) list->Remove(id_);
  }
}

bool UnRegisterHandle::IsRegistered() const {
  auto table = table_.lock();
  if (!table) return false;
  auto* list = table->Find(type_);
  return list != nullptr && list->Contains(id_);
}

}  // namespace kit
