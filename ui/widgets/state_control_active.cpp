/*
 * Switches prefab instances on and off by state name. StateControlActive passes a state to its
 * matching entries, and each entry's Refresh compares isOn with obj to decide whether to show,
 * load, hide or destroy. A load ends in OnLoaded, which creates the instance and calls Refresh
 * again if the entry has gone off meanwhile.
 */
#include "ui/widgets/state_control_active.h"

#include "platform/engine/clone.h"
#include "runtime/extensions/transform_extension_origin.h"
#include "scene/sorting/order_offset_dynamic.h"

StateActiveInfo::Loader& StateActiveInfo::LoadAsync() {
  static Loader loader = [](const std::string& name, AssetLoadDelegate completion) {
    return ResMgr::LoadAsync(name, std::move(completion));
  };
  return loader;
}

void StateActiveInfo::SetState(bool on) {
  isOn = on;
  Refresh();
}

void StateActiveInfo::Refresh() {
  if (isOn) {
    if (engine::SceneObject* o = obj.Get()) {
      o->SetActive(true);
      return;
    }
    if (pending_) return;  // one request at a time
    // Set before the call because a loader may complete inside it; set afterwards, it would undo
    // OnLoaded's reset and block later loads.
    pending_ = true;
    // A weak pointer keeps the request from prolonging the entry's life. The entry must be owned
    // by a shared_ptr, as AddStateInfo arranges.
    std::weak_ptr<StateActiveInfo> self = weak_from_this();
    loadId = LoadAsync()(prefabName + ".prefab", [self](engine::Object* asset, bool ok) {
      if (auto entry = self.lock()) entry->OnLoaded(asset, ok);
    });
    return;
  }
  engine::SceneObject* o = obj.Get();
  // Nothing to hide yet; if a load is pending, OnLoaded deals with the off state.
  if (!o) return;
  if (isDestroyOnStateOff) {
    engine::Destroy(o);
    // Cleared so that the next switch on loads again.
    obj = nullptr;
  } else {
    o->SetActive(false);
  }
}

void StateActiveInfo::OnLoaded(engine::Object* asset, bool isSuccess) {
  // Cleared ahead of the failure return, so a later Refresh with isOn set can retry.
  pending_ = false;
  auto* prefab = dynamic_cast<engine::SceneObject*>(asset);
  if (!prefab || !isSuccess) return;
  loadId = -1;
  engine::SceneObject* made = engine::Instantiate(prefab);
  // Stored before the closing Refresh, which finds the instance through obj.
  obj = made;
  engine::Transform* under = parent.Get();
  TransformExtensionOrigin::ResetParent(made->Transform(), under);
  made->SetActive(true);
  if (under) {
    if (auto* dynamic = under->GetSceneObject()->Get<OrderOffsetDynamic>()) dynamic->AddDynamicObj(made, 0, 0, 0);
  }
  if (!isOn) Refresh();  // switched off while the load was under way
}

void StateControlActive::AddStateInfo(const std::string& state, const std::string& prefabName,
                                      engine::Transform* parent, bool isDestroyOnStateOff) {
  auto entry = std::make_shared<StateActiveInfo>();
  entry->state = state;
  entry->prefabName = prefabName;
  entry->parent = parent;
  entry->isDestroyOnStateOff = isDestroyOnStateOff;
  states.push_back(std::move(entry));
}

void StateControlActive::RefreshState() {
  const auto snapshot = states;  // a completion may change the list
  for (const auto& entry : snapshot) {
    if (entry) entry->Refresh();
  }
}

void StateControlActive::SetState(const std::string& state, bool isOn) {
  // The copy keeps the loop valid if a completion edits the list. Entries may share a state name,
  // and each match is switched.
  const auto snapshot = states;
  for (const auto& entry : snapshot) {
    if (entry && entry->IsState(state)) entry->SetState(isOn);
  }
}

// With isOn false, a load that completes while its entry still exists takes the off path in
// OnLoaded.
void StateControlActive::OnDestroy() {
  for (const auto& entry : states) {
    if (entry) entry->Dispose();
  }
}
