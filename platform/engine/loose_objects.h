#pragma once
// Engine objects that belong to no scene object: textures made at run time,
// render textures, and the like. The engine keeps each one until it is
// destroyed (Destroy or DestroyImmediate); everyone else holds a Ref. A reset
// of the engine destroys them all.
#include <memory>
#include <utility>

#include "platform/engine/object.h"

namespace engine::detail {

// Takes ownership; the object lives until it is destroyed.
Object* KeepLoose(std::unique_ptr<Object> object);
// Hands a destroyed loose object's memory to the end-of-frame release; does
// nothing for an object the engine does not keep this way.
void ReleaseLoose(const Object* object);
// Destroys every loose object (engine reset).
void DestroyLooseObjects();
// How many are kept (tests).
size_t LooseObjectCount();

template <class T, class... A>
T* MakeLoose(A&&... args) {
  return static_cast<T*>(KeepLoose(std::unique_ptr<Object>(new T(std::forward<A>(args)...))));
}

}  // namespace engine::detail
