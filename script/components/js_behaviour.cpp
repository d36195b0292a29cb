#include "script/components/js_behaviour.h"

#include "script/delegate_call.h"
#include "script/js_binders.h"
#include "script/js_env_mgr.h"

using script::CallIfSet;

void JsBehaviour::InitJs() {
  if (ModuleName.empty()) return;
  if (BindJsBehavior binder = JsEnvMgr::GetInstance()->EvalByModule<BindJsBehavior>(ModuleName)) binder(this);
}

void JsBehaviour::ExecuteCommand(const js::Value& value) { CallIfSet(jsExecuteCommand, value); }

js::Value JsBehaviour::ExecuteCommondEx(const js::Value& value) { return script::CallForResultIfSet(jsExecuteCommandEx, value); }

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
  CallIfSet(jsAwake);
}

void JsBehaviour::OnEnable() { CallIfSet(jsOnEnable); }
void JsBehaviour::OnFirstFrame() { CallIfSet(jsStart); }
void JsBehaviour::OnFrame() { CallIfSet(jsUpdate); }
void JsBehaviour::OnDisable() { CallIfSet(jsOnDisable); }
void JsBehaviour::OnDestroy() { CallIfSet(jsOnDestroy); }
void JsBehaviour::OnTriggerEnter2D(engine::Collider2D* other) { CallIfSet(jsOnTriggerEnter2D, other); }
void JsBehaviour::OnTriggerStay2D(engine::Collider2D* other) { CallIfSet(jsOnTriggerStay2D, other); }
void JsBehaviour::OnTriggerExit2D(engine::Collider2D* other) { CallIfSet(jsOnTriggerExit2D, other); }
