/*
 * Prunes the variable list of a UI template in place. Both methods leave an absent list absent,
 * and because the list is held by shared_ptr, other holders of it see the removal too.
 */
#include "script/ui_variables/ui_variables.h"

#include "platform/engine/scene_object.h"

namespace {

bool IsValidNode(const Variable& variable) {
  if (variable.Name().empty()) return false;
  VariableValue value = variable.GetValue();
  auto* object = std::get_if<engine::Object*>(&value);
  return object && *object && !(*object)->IsDestroyed() && dynamic_cast<engine::SceneObject*>(*object);
}

}  // namespace

void UIVariables::RemoveAllUnValidNode() {
  auto& list = _variableArray.variables;
  if (!list) return;
  std::vector<bool> keep;
  keep.reserve(list->size());
  for (const auto& v : *list) keep.push_back(v && IsValidNode(*v));
  size_t out = 0;
  for (size_t i = 0; i < list->size(); ++i) {
    // Survivors slide down in order: from A, bad, C, entry C moves to slot 1 and the resize cuts
    // to 2.
    if (keep[i]) (*list)[out++] = std::move((*list)[i]);
  }
  list->resize(out);
}

void UIVariables::RemoveAllNodes() {
  if (_variableArray.variables) _variableArray.variables->clear();
}
