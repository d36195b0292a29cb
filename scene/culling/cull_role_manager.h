#pragma once
// Once per frame, tells each enabled CullRoleListener's skeleton whether its
// box overlaps the scene camera's orthographic view (x-y only; boxes that
// only touch are apart). Without a scene camera, or with a perspective one,
// nothing is told; with the camera component disabled every skeleton is told
// it is invisible. A listener whose object has no skeleton is skipped (with
// one warning) and the pass goes on.
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/math.h"
#include "runtime/singletons/mono_singleton.h"

class CullRoleListener;

class CullRoleManager : public Utils::MonoSingleton<CullRoleManager> {
 public:
  static constexpr const char* TypeFullName() { return "CullRoleManager"; }

  CullRoleManager() : MonoSingleton(engine::StepMask::Frame) {}

  // Held once, in the order added.
  void AddItem(CullRoleListener* lister);
  void RemoveItem(CullRoleListener* lister);
  int Count() const { return static_cast<int>(items.size()); }
  // The living manager, never creating one (a listener leaving on teardown).
  static CullRoleManager* Existing() { return s_Instance.Get(); }

  // Strictly overlapping rectangles.
  static bool Overlaps(const engine::Rect& a, const engine::Rect& b);

 protected:
  void OnFrame() override;

 private:
  std::vector<engine::Ref<CullRoleListener>> items;
};
