#include "platform/engine/engine_components.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/rigidbody2d.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {

void DeclareEngineComponents() {
  using R = ComponentRegistry;
  R::Declare<Component>("Component");
  R::Declare<Transform>("Transform");
  R::Declare<UIRect>("UIRect");
  R::Declare<Camera>("Camera");
  R::Declare<Canvas>("Canvas");
  R::Declare<Graphic>("Graphic");
  R::Declare<Image>("Image");
  R::Declare<RawImage>("RawImage");
  R::Declare<Text>("Text");
  R::Declare<Button>("Button");
  R::Declare<EventTrigger>("EventTrigger");
  R::Declare<EventSystem>("EventSystem");
  R::Declare<UIRaycaster>("UIRaycaster");
  R::Declare<LayoutGroup>("LayoutGroup");
  R::Declare<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  R::Declare<VerticalLayoutGroup>("VerticalLayoutGroup");
  R::Declare<GridLayoutGroup>("GridLayoutGroup");
  R::Declare<ContentSizeFitter>("ContentSizeFitter");
  R::Declare<Collider>("Collider");
  R::Declare<BoxCollider>("BoxCollider");
  R::Declare<Collider2D>("Collider2D");
  R::Declare<BoxCollider2D>("BoxCollider2D");
  R::Declare<CircleCollider2D>("CircleCollider2D");
  R::Declare<Rigidbody2D>("Rigidbody2D");
  R::Declare<Renderer>("Renderer");
  R::Declare<MeshRenderer>("MeshRenderer");
  R::Declare<SpriteRenderer>("SpriteRenderer");
  R::Declare<ParticleSystem>("ParticleSystem");
  R::Declare<LegacyAnimation>("LegacyAnimation");
  R::Declare<SkeletonComponent>("SkeletonComponent");
  R::Declare<UISkeletonGraphic>("UISkeletonGraphic");
}

}  // namespace engine
