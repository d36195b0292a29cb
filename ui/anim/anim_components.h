#pragma once
// Registers the UI animation components and the tween utilities' components
// with the component-type registry (part of ui::RegisterComponents).
namespace ui {
void RegisterAnimationComponents();
}
