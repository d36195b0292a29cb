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

using TableMaker = BindingTable (*)();
inline constexpr std::array<TableMaker, 19> kOwnTables = {
    // Platform types first: host types refer to them (vectors, routines).
    &Vector2Table, &Vector3Table, &Vector4Table, &QuaternionTable, &ColorTable, &RectTable, &RoutineTable,
    &SceneObjectTable, &ComponentTable, &TransformTable, &TimeTable, &ApplicationTable, &EngineLogTable,
    &LogTable, &MessageManagerTable, &PlayerPrefsExTable, &GzipCompressionTable, &LZWCompressionTable,
    &WebRequestMgrTable};

}  // namespace binding::types
