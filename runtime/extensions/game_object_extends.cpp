/*
 * Destroys scene objects and builds their paths; a missing target is ignored by Dispose but raises
 * an error in the other two.
 */
#include "runtime/extensions/game_object_extends.h"

#include <vector>

#include "runtime/extensions/missing_object.h"

void GameObjectExtends::Dispose(engine::SceneObject* obj) {
  if (!extensions::IsMissing(obj)) engine::Destroy(obj);
}

void GameObjectExtends::DisposeChildren(engine::SceneObject* obj) {
  extensions::Require(obj, "scene object");
  std::vector<engine::SceneObject*> children = obj->Children();
  for (engine::SceneObject* child : children) Dispose(child);
}

std::string GameObjectExtends::GetHierarchyPath(engine::SceneObject* obj) {
  extensions::Require(obj, "scene object");
  std::string path = obj->Name();
  // Each parent is put in front: "C", then "B/C", then "A/B/C".
  for (engine::SceneObject* node = obj->Parent(); node; node = node->Parent()) path = node->Name() + "/" + path;
  return path;
}
