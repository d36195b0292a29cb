#pragma once
// Drop items: an object that plays a drop between two editor-set positions
// (DropDownAnim), and the empty base of drop items (ItemDropBaes).
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/sequence.h"

// Something that plays an animation and hands itself back.
class IAnimationPlay {
 public:
  virtual ~IAnimationPlay() = default;
  virtual IAnimationPlay* Play() = 0;
};

// DropDown moves the object from startPos to endPos along the Bézier arch
// through controlPos (its x and y authored, its z that of the end) at
// `speed` units per second, the time kept in [0.01, 1.5]; Play drops from
// fromPos to endPos.
class DropDownAnim : public engine::Component, public IAnimationPlay {
 public:
  DropDownAnim() : Component(engine::StepMask::None) {}

  engine::Vector3 fromScale{0.2f, 0.2f, 0.2f};
  engine::Vector3 fromPos{};
  engine::Vector3 endPos{};
  engine::Vector3 controlPos{};
  float speed = 600;  // units per second

  tween::SequenceHandle DropDown(engine::Vector3 startPos, engine::Vector3 endPos, std::function<void()> cmp);
  IAnimationPlay* Play() override;
};

// SetPos keeps from and to (not the control point) and puts the object at
// `from`; subclasses fill the drop hooks.
class ItemDropBaes : public engine::Component {
 public:
  ItemDropBaes() : Component(engine::StepMask::None) {}

  engine::Vector3 from{};
  engine::Vector3 to{};

  void SetPos(engine::Vector3 from, engine::Vector3 to, engine::Vector3 controlPos);
  virtual void Play() {}
  virtual void OnStartDrop() {}
  virtual void OnDropEnd() {}
};
