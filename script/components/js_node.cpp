#include "script/components/js_node.h"

#include "script/delegate_call.h"

using script::CallIfSet;

void JsNode::ExecuteCommand(const js::Value& args) { CallIfSet(jsExecuteCommand, args); }

void JsNode::OnDestroy() {
  CallIfSet(jsOnDestroy);
  jsOnDestroy = {};
  jsOnEnable = {};
  jsOnDisable = {};
  jsExecuteCommand = {};
}

void JsNode::OnEnable() { CallIfSet(jsOnEnable); }
void JsNode::OnDisable() { CallIfSet(jsOnDisable); }
