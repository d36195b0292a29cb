/*
 * Builds and throws the missing-object error out of line, which keeps the Require template small.
 */
#include "runtime/extensions/missing_object.h"

#include <string>

namespace extensions {

void ThrowMissing(std::string_view what) {
  throw engine::DestroyedObjectError("The " + std::string(what) +
                                     " is missing: the handle is null or its object has been destroyed");
}

}  // namespace extensions
