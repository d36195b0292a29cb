#pragma once
// What a group asks of its toggles, and a handle to a toggle that reads as
// null once the toggle's component is destroyed.
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

// The pointer event that switches a toggle.
enum class PointerTrigger { PointerDown = 0, PointerUp = 1, PointerClick = 2, PointerEnter = 3, PointerExit = 4, None = 5 };

class IUIToggle {
 public:
  virtual ~IUIToggle() = default;
  virtual void Toggle(bool isOn) = 0;
  virtual void ToggleOn() = 0;
  virtual void ToggleOff() = 0;
  // On with its panels shown; off with them hidden.
  virtual void OnSelect() = 0;
  virtual void OnUnSelect() = 0;
  virtual bool IsOn() = 0;
  virtual int Id() = 0;
  // The flag only.
  virtual void SetIsOn(bool isOn) = 0;
  virtual engine::Transform* GetTransform() = 0;
  // The engine object the toggle is (for its liveness).
  virtual engine::Object& ToggleObject() = 0;
};

class ToggleRef {
 public:
  ToggleRef() = default;
  ToggleRef(IUIToggle* toggle) : toggle_(toggle), life_(toggle ? &toggle->ToggleObject() : nullptr) {}

  IUIToggle* Get() const { return life_.Get() ? toggle_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  bool Is(const IUIToggle* toggle) const { return toggle && Get() == toggle; }

 private:
  IUIToggle* toggle_ = nullptr;
  engine::Ref<engine::Object> life_;
};
