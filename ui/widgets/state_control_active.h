#pragma once
// Shows and hides objects by named states. Each entry loads its object (the
// asset prefabName + ".prefab", through ResMgr.LoadAsync) the first time its
// state goes on, places it under `parent` and registers it with the parent's
// OrderOffsetDynamic when there is one; off hides it, or destroys it with
// isDestroyOnStateOff. One request per entry is pending at a time, and a
// completion honours the entry's state at that moment (an entry switched off
// meanwhile gets its object hidden, or none with isDestroyOnStateOff).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/res_mgr.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

class StateActiveInfo : public std::enable_shared_from_this<StateActiveInfo> {
 public:
  // The loader entries request through (ResMgr.LoadAsync; tests put a fake here).
  using Loader = std::function<int(const std::string& name, AssetLoadDelegate completion)>;
  static Loader& LoadAsync();

  std::string state;
  std::string prefabName;
  engine::Ref<engine::Transform> parent;
  bool isDestroyOnStateOff = false;
  bool isOn = false;
  engine::Ref<engine::SceneObject> obj;
  int loadId = -1;

  void SetState(bool on);
  bool IsState(const std::string& name) const { return state == name; }
  void Dispose() { isOn = false; }
  // Brings the entry in line with isOn.
  void Refresh();
  bool Pending() const { return pending_; }

 private:
  void OnLoaded(engine::Object* asset, bool isSuccess);
  bool pending_ = false;
};

class StateControlActive : public engine::Component {
 public:
  StateControlActive() : engine::Component(engine::StepMask::None) {}

  std::vector<std::shared_ptr<StateActiveInfo>> states;
  std::string comment;

  void AddStateInfo(const std::string& state, const std::string& prefabName, engine::Transform* parent,
                    bool isDestroyOnStateOff);
  void RefreshState();
  void SetState(const std::string& state, bool isOn);
  void OpenState(const std::string& state) { SetState(state, true); }
  void CloseState(const std::string& state) { SetState(state, false); }

 protected:
  // Every entry goes off; objects are neither hidden nor destroyed.
  void OnDestroy() override;
};
