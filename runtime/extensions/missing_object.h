#pragma once
// The engine null test of the extension libraries, and the error that the
// members which do not tolerate a missing target raise.
//
// A target is missing when it is a null pointer or an engine object that has
// been destroyed. Handles arrive from the script binding as raw pointers taken
// from its weak handles (null once destroyed), or from host code holding live
// objects; destroyed objects stay in memory until the end of their frame, so
// asking IsDestroyed() on a pointer taken in the same frame is safe.
//
// Missing targets of members that are not null-safe raise
// engine::DestroyedObjectError, the same error the engine raises when code
// reaches through a dead handle; the script binding turns it into a script
// exception.
#include <string_view>

#include "platform/engine/object.h"

namespace extensions {

inline bool IsMissing(const engine::Object* object) { return object == nullptr || object->IsDestroyed(); }

// Raises the missing-object error; `what` names the kind of handle.
[[noreturn]] void ThrowMissing(std::string_view what);

// The object itself when present; the missing-object error otherwise.
template <class T>
T* Require(T* object, std::string_view what) {
  if (IsMissing(object)) ThrowMissing(what);
  return object;
}

}  // namespace extensions
