#include "runtime/extensions/component_type.h"

#include "runtime/errors.h"

namespace extensions {

engine::Component* ComponentType::FindOn(const engine::SceneObject& object) const {
  for (engine::Component* c : object.Components()) {
    if (match_(*c)) return c;
  }
  return nullptr;
}

namespace {
void Collect(const ComponentType& type, const engine::SceneObject& object, bool includeInactive,
             std::vector<engine::Component*>& out) {
  if (!includeInactive && !object.ActiveInHierarchy()) return;
  for (engine::Component* c : object.Components()) {
    if (type.Matches(*c)) out.push_back(c);
  }
  for (engine::SceneObject* child : object.Children()) Collect(type, *child, includeInactive, out);
}
}  // namespace

std::vector<engine::Component*> ComponentType::FindInChildren(const engine::SceneObject& object,
                                                              bool includeInactive) const {
  std::vector<engine::Component*> out;
  Collect(*this, object, includeInactive, out);
  return out;
}

engine::Component* ComponentType::AddTo(engine::SceneObject& object) const {
  if (!add_) throw runtime::ArgumentError("The component type " + name_ + " cannot be added to a scene object");
  return add_(object);
}

}  // namespace extensions
