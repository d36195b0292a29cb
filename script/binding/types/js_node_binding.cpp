// JsNode and JsNodeSprite: the command entry, the destroy step and every
// field in both directions; UiPropertyItem: every field in both directions.
// The node's Property list holds shared items, so an item a script changes
// is the node's own.
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"
#include "script/components/js_node.h"
#include "script/components/js_node_sprite.h"
#include "script/components/ui_property_item.h"

namespace binding::types {

BindingTable JsNodeTable() {
  return Class<JsNode>("JsNode")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&JsNode::ExecuteCommand>("ExecuteCommand")
      .Method<&JsNode::OnDestroy>("OnDestroy")
      .Field<&JsNode::Property>("Property")
      .Field<&JsNode::FileName>("FileName")
      .Field<&JsNode::jsOnDestroy>("jsOnDestroy")
      .Field<&JsNode::jsOnEnable>("jsOnEnable")
      .Field<&JsNode::jsOnDisable>("jsOnDisable")
      .Field<&JsNode::jsExecuteCommand>("jsExecuteCommand")
      .Build();
}

BindingTable JsNodeSpriteTable() {
  return Class<JsNodeSprite>("JsNodeSprite")
      .Base<JsNode>()
      .NoCtor()
      .Method<&JsNodeSprite::OnDestroy>("OnDestroy")
      .Field<&JsNodeSprite::JsOnClick>("JsOnClick")
      .Build();
}

BindingTable UiPropertyItemTable() {
  return Class<UiPropertyItem>("UiPropertyItem")
      .Ctor<>()
      .Field<&UiPropertyItem::propertyName>("propertyName")
      .Field<&UiPropertyItem::obj>("obj")
      .Field<&UiPropertyItem::selected>("selected")
      .Field<&UiPropertyItem::selectedIndex>("selectedIndex")
      .Field<&UiPropertyItem::valueType>("valueType")
      .Field<&UiPropertyItem::boolValue>("boolValue")
      .Field<&UiPropertyItem::stringValue>("stringValue")
      .Field<&UiPropertyItem::floatValue>("floatValue")
      .Field<&UiPropertyItem::vector2>("vector2")
      .Field<&UiPropertyItem::vector3>("vector3")
      .Field<&UiPropertyItem::color>("color")
      .Field<&UiPropertyItem::texture2D>("texture2D")
      .Field<&UiPropertyItem::sprite>("sprite")
      .Field<&UiPropertyItem::gameObject>("gameObject")
      .Field<&UiPropertyItem::material>("material")
      .Build();
}

}  // namespace binding::types
