#pragma once
// The script-facing lists that scene and template descriptions write
// (scene-format.md): JsBehaviour.args, JsNode.Property and the variables of
// UIVariables, read from their description fields and copied by clones with
// references into the cloned subtree remapped.
#include <nlohmann/json.hpp>

#include "platform/engine/component_registry.h"
#include "script/components/js_behaviour.h"
#include "script/components/js_node.h"
#include "script/ui_variables/ui_variables.h"

namespace script {

// Registers the script host's component types (the forwarders, UIVariables,
// GameLauncher) with their description fields and copies.
void RegisterScriptComponents();

// [{"name": "target", "value": <reference>}, ...]
void ReadJsArgs(JsBehaviour& behaviour, const nlohmann::json& v);
void CopyJsArgs(const JsBehaviour& from, JsBehaviour& to, const engine::CloneMap& map);

// [{"propertyName": "speed", "valueType": 2, "floatValue": 1.5, ...}, ...]
void ReadProperty(JsNode& node, const nlohmann::json& v);
void CopyProperty(const JsNode& from, JsNode& to, const engine::CloneMap& map);

// [{"name": "title", "kind": "Component", "value": {"component": "Title", "type": "Text"}}, ...]
void ReadVariables(UIVariables& variables, const nlohmann::json& v);
void CopyVariables(const UIVariables& from, UIVariables& to, const engine::CloneMap& map);

}  // namespace script
