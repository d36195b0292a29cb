/*
 * Keeps one view per engine component class and hands finding, matching and adding on to that
 * class.
 */
#include "runtime/extensions/component_type.h"

#include <map>
#include <memory>

#include "runtime/errors.h"

namespace extensions {

const ComponentType& ComponentType::For(const engine::ComponentClass& cls) { return For(cls, {}); }

// The map is keyed by the address of the class. It is never deleted, so references handed out stay
// valid even during static destruction.
const ComponentType& ComponentType::For(const engine::ComponentClass& cls, std::string_view name) {
  // Views live for the process, like the classes they show.
  static auto* views = new std::map<const engine::ComponentClass*, std::unique_ptr<ComponentType>>();
  auto& view = (*views)[&cls];
  // The name counts only when the view is first made; later calls for the same class ignore
  // theirs.
  if (!view) view.reset(new ComponentType(cls, name.empty() ? std::string("Component") : std::string(name)));
  return *view;
}

engine::Component* ComponentType::FindOn(const engine::SceneObject& object) const { return cls_.FindOn(object); }

namespace {
void Collect(const ComponentType& type, const engine::SceneObject& object, bool includeInactive,
             std::vector<engine::Component*>& out) {
  object.WalkSubtree([&](engine::SceneObject* o) {
    // Skipping the children here prunes the whole subtree, so an active component below an
    // inactive object is not reported.
    if (!includeInactive && !o->ActiveInHierarchy()) return engine::SceneObject::WalkStep::SkipChildren;
    for (engine::Component* c : o->Components()) {
      if (type.Matches(*c)) out.push_back(c);
    }
    return engine::SceneObject::WalkStep::Continue;
  });
}
}  // namespace

std::vector<engine::Component*> ComponentType::FindInChildren(const engine::SceneObject& object,
                                                              bool includeInactive) const {
  std::vector<engine::Component*> out;
  Collect(*this, object, includeInactive, out);
  return out;
}

engine::Component* ComponentType::AddTo(engine::SceneObject& object) const {
  // Tested first so that a class that cannot be added raises an error, distinct from the nullptr
  // of a refusing engine.
  if (!cls_.CanAdd()) {
    throw runtime::ArgumentError("The component type " + Name() + " cannot be added to a scene object");
  }
  return cls_.AddTo(object);
}

}  // namespace extensions
