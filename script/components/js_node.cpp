/*
 * Forwards commands and lifecycle steps to script delegates, and drops the delegates on
 * destruction.
 */
#include "script/components/js_node.h"

#include "script/delegate_call.h"

using script::CallDelegate;

void JsNode::ExecuteCommand(const js::Value& args) { CallDelegate(this, "jsExecuteCommand", jsExecuteCommand, args); }

void JsNode::OnDestroy() {
  CallDelegate(this, "jsOnDestroy", jsOnDestroy);
  // Clearing makes a repeated OnDestroy call nothing and releases the held functions.
  jsOnDestroy = {};
  jsOnEnable = {};
  jsOnDisable = {};
  jsExecuteCommand = {};
}

void JsNode::OnEnable() { CallDelegate(this, "jsOnEnable", jsOnEnable); }
void JsNode::OnDisable() { CallDelegate(this, "jsOnDisable", jsOnDisable); }
