/*
 * Backs the delegate templates: one function lets a component step pass share a single engine
 * scope, the other rebuilds a script error with its context.
 */
#include "script/delegate_call.h"

#include <memory>
#include <string>

#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_object.h"
#include "runtime/extensions/game_object_extends.h"

namespace script {

bool InStepPass(js::ScriptEngine& engine) {
  if (engine.InPass()) return true;
  // The pass scope outlives this call, so it may only open when no shorter-lived scope would
  // enclose it.
  if (!engine::FrameDriver::InComponentStepPass() || !js::ScriptEngine::NoScopeOpen()) return false;
  engine::FrameDriver::HoldForStepPass(std::make_shared<js::ScriptEngine::PassScope>(engine));
  return engine.InPass();
}

js::ScriptError DelegateError(const engine::Component* owner, std::string_view name, const js::ScriptError& error) {
  std::string text(name);
  // Destroyed owners are left out of the text, since their path cannot be asked for.
  engine::SceneObject* object = owner && !owner->IsDestroyed() ? owner->GetSceneObject() : nullptr;
  if (object && !object->IsDestroyed()) text += " of \"" + GameObjectExtends::GetHierarchyPath(object) + "\"";
  // The stack starts with the error's own text; a thrown non-error has none.
  text += ": " + (error.Stack().empty() ? std::string(error.what()) : error.Stack());
  js::ScriptEngine* engine = error.Thrown().Engine();
  if (error.Thrown().IsEmpty() || !engine) return js::ScriptError(text, error.Stack());
  // Reading the thrown value needs an open scope.
  js::ScriptEngine::Scope scope(*engine);
  return js::ScriptError(text, error.Stack(), scope.isolate(), error.Thrown().Get(scope.isolate()));
}

}  // namespace script
