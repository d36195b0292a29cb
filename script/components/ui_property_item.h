#pragma once
// One editor-authored, typed input of a JsNode for the scripts. The host
// stores valueType and never interprets it.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

enum class EUiPropertyItemType : int {
  Default = 0,
  Boolean = 1,
  Float = 2,
  String = 3,
  Vector2 = 4,
  Vector3 = 5,
  Color = 6,
  Texture2D = 7,
  Sprite = 8,
  GameObject = 9,
  Material = 10,
};

struct UiPropertyItem {
  std::string propertyName;
  engine::Ref<engine::SceneObject> obj;
  engine::Ref<engine::Component> selected;  // the component of obj picked in the editor
  int selectedIndex = 0;
  int valueType = static_cast<int>(EUiPropertyItemType::Default);
  bool boolValue = false;
  std::string stringValue;
  float floatValue = 0;
  engine::Vector2 vector2;
  engine::Vector3 vector3;
  engine::Color color;
  // Texture, sprite and material references (the asset types themselves
  // belong to the render layer).
  engine::Ref<engine::Object> texture2D;
  engine::Ref<engine::Object> sprite;
  engine::Ref<engine::SceneObject> gameObject;
  engine::Ref<engine::Object> material;
};
