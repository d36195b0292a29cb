/*
 * Finds arguments by scanning the lists in their stored order, so an earlier entry hides a later
 * one of the same name.
 */
#include "scene/args_binder.h"

std::optional<std::string> ArgsBinder::GetArgValue(const std::string& name,
                                                   std::optional<std::string> defaultValue) const {
  for (const ValueBind& arg : ValueArgs) {
    // An entry with an empty value still counts as found; the default is not used.
    if (arg.name == name) return arg.value;
  }
  return defaultValue;
}

engine::Object* ArgsBinder::GetObjectArgValue(const std::string& name) const {
  for (const ObjectBind& arg : ObjectArgs) {
    if (arg.name == name) return arg.value.Get();
  }
  return nullptr;
}
