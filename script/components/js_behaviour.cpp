/*
 * Connects engine callbacks to script functions stored on the component. On creation the module's
 * binder receives the component and can fill its delegates; later callbacks each call their
 * delegate through CallDelegate, which ignores an empty one and rethrows script errors with the
 * owner's path.
 */
#include "script/components/js_behaviour.h"

#include "script/delegate_call.h"
#include "script/js_binders.h"
#include "script/js_env_mgr.h"

using script::CallDelegate;

void JsBehaviour::InitJs() {
  if (ModuleName.empty()) return;
  // A module that yields no binder is skipped, leaving the delegates as they were.
  if (BindJsBehavior binder = JsEnvMgr::GetInstance()->EvalByModule<BindJsBehavior>(ModuleName)) binder(this);
}

void JsBehaviour::ExecuteCommand(const js::Value& value) {
  CallDelegate(this, "jsExecuteCommand", jsExecuteCommand, value);
}

js::Value JsBehaviour::ExecuteCommondEx(const js::Value& value) {
  return script::CallDelegateForResult(this, "jsExecuteCommandEx", jsExecuteCommandEx, value);
}

// The first match wins when names repeat. Null can mean absent args, an unknown name or an
// argument whose reference is empty, so callers cannot tell these apart.
engine::Object* JsBehaviour::GetArgValue(const std::string& name) const {
  if (!args) return nullptr;
  for (const auto& arg : *args) {
    if (arg.name == name) return arg.value.Get();
  }
  return nullptr;
}

int JsBehaviour::GetArgCount() const { return args ? static_cast<int>(args->size()) : 0; }

void JsBehaviour::OnCreate() {
  // The binder runs first, so it can fill jsAwake in time.
  InitJs();
  CallDelegate(this, "jsAwake", jsAwake);
}

void JsBehaviour::OnEnable() { CallDelegate(this, "jsOnEnable", jsOnEnable); }
void JsBehaviour::OnFirstFrame() { CallDelegate(this, "jsStart", jsStart); }
void JsBehaviour::OnFrame() { CallDelegate(this, "jsUpdate", jsUpdate); }
void JsBehaviour::OnDisable() { CallDelegate(this, "jsOnDisable", jsOnDisable); }
void JsBehaviour::OnDestroy() { CallDelegate(this, "jsOnDestroy", jsOnDestroy); }
void JsBehaviour::OnTriggerEnter2D(engine::Collider2D* other) {
  CallDelegate(this, "jsOnTriggerEnter2D", jsOnTriggerEnter2D, other);
}
void JsBehaviour::OnTriggerStay2D(engine::Collider2D* other) {
  CallDelegate(this, "jsOnTriggerStay2D", jsOnTriggerStay2D, other);
}
void JsBehaviour::OnTriggerExit2D(engine::Collider2D* other) {
  CallDelegate(this, "jsOnTriggerExit2D", jsOnTriggerExit2D, other);
}
