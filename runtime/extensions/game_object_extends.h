#pragma once
// GameObjectExtends: disposal and hierarchy paths of scene objects, for host
// code (the scripts reach these through TransformExtensionOrigin).
#include <string>

#include "platform/engine/scene_object.h"

class GameObjectExtends {
 public:
  GameObjectExtends() = delete;

  // The application is always playing here, so disposal is the end-of-frame
  // destroy. A missing object is ignored.
  static void Dispose(engine::SceneObject* obj);
  // Disposes the scene object of every direct child, listed before the first goes.
  static void DisposeChildren(engine::SceneObject* obj);
  // Names from the top of the scene down to the object, joined with "/".
  static std::string GetHierarchyPath(engine::SceneObject* obj);
  static std::string getHierarchyPath(engine::SceneObject* obj) { return GetHierarchyPath(obj); }
};
