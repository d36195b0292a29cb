#pragma once
// One floating text tip (or a template of tips): shows a text, plays its
// show animation, and after its show time (real time, on the timer service)
// goes back to its manager's cache. Placement sets its anchored position:
// at a point, over a UI object or over a scene object.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/ui/graphic.h"
#include "platform/tween/tween_animation.h"
#include "runtime/singletons/singleton_interfaces.h"

class ITextTipManager;
namespace engine {
class Camera;
class Transform;
}  // namespace engine

class TextTipItem : public engine::Component, public IObjectNull {
 public:
  TextTipItem() : engine::Component(engine::StepMask::None) {}

  int type = 0;
  engine::Ref<engine::Text> txt;
  engine::Ref<tween::TweenAnimation> tweenAnim;
  engine::Ref<engine::LegacyAnimation> animation;
  float showTime = 3;

  // The scene object is gone.
  bool IsNull() override { return IsDestroyed() || !GetSceneObject() || GetSceneObject()->IsDestroyed(); }

  void InitManager(ITextTipManager* manager) { _manager = manager; }
  void SetText(const std::string& content);
  TextTipItem* Show(const std::string& content);
  // Switches the object that carries the text (this object without one).
  void Active(bool isShow);
  void Hide() { Active(false); }
  // The editor tween, restarted from where the tip now stands (a shown
  // tip has just been placed), then the legacy animation's default clip.
  void Play();
  void DelayRecycle() { DelayRecycle(showTime); }
  void DelayRecycle(float time);
  void Recycle();

  void SetFromPos(engine::Vector3 fromPos);
  // Over a UI object, through the UI camera; offset's x and y are added.
  void SetFromPos(engine::Transform* fromTs, engine::Vector3 offset = {});
  // Over a scene object: its screen point through the scene camera.
  void SetFrom3DPos(engine::Transform* fromTs, engine::Vector3 offset = {});

 protected:
  // Without a text set, the text of this object.
  void OnCreate() override;

 private:
  void PlaceOver(engine::Transform* fromTs, const engine::Camera& worldCamera, engine::Vector3 offset);
  engine::SceneObject* TextObject() const;

  ITextTipManager* _manager = nullptr;
};
