#pragma once
// The binding tables declared in this layer, in installation order.
#include <array>

#include "script/binding/binding_table.h"

namespace binding::types {

// Host types.
BindingTable LogTable();
BindingTable MessageManagerTable();
BindingTable PlayerPrefsExTable();
BindingTable GzipCompressionTable();
BindingTable LZWCompressionTable();
BindingTable WebRequestMgrTable();
BindingTable GameLauncherTable();
BindingTable JsBehaviourTable();
BindingTable JsAnimatorEventTable();
BindingTable JsNodeTable();
BindingTable JsNodeSpriteTable();
BindingTable UiPropertyItemTable();
BindingTable UIVariablesTable();
BindingTable AppControllerTable();
BindingTable MgrsTable();
BindingTable JSCallTable();

// Engine stand-in types.
BindingTable Vector2Table();
BindingTable Vector3Table();
BindingTable Vector4Table();
BindingTable QuaternionTable();
BindingTable ColorTable();
BindingTable RectTable();
BindingTable RoutineTable();
BindingTable SceneObjectTable();
BindingTable ComponentTable();
BindingTable TransformTable();
BindingTable TimeTable();
BindingTable ApplicationTable();
BindingTable EngineLogTable();
BindingTable AppControllerSingletonTable();

using TableMaker = BindingTable (*)();
inline constexpr auto kOwnTables = std::to_array<TableMaker>({
    // Platform types first: host types refer to them (vectors, routines,
    // bases); a bound base comes before the classes below it.
    &Vector2Table, &Vector3Table, &Vector4Table, &QuaternionTable, &ColorTable, &RectTable, &RoutineTable,
    &SceneObjectTable, &ComponentTable, &TransformTable, &TimeTable, &ApplicationTable, &EngineLogTable,
    &AppControllerSingletonTable,
    // Subsystem 1.
    &LogTable, &MessageManagerTable, &PlayerPrefsExTable, &GzipCompressionTable, &LZWCompressionTable,
    // Subsystem 2.
    &WebRequestMgrTable,
    // Subsystem 3.
    &GameLauncherTable, &JsBehaviourTable, &JsAnimatorEventTable, &JsNodeTable, &JsNodeSpriteTable,
    &UiPropertyItemTable, &UIVariablesTable, &AppControllerTable, &MgrsTable, &JSCallTable});

}  // namespace binding::types
