#pragma once
// Pools of engine objects (scene objects and components). Their items are
// engine handles, so an item destroyed while parked (its scene unloaded)
// reads as null: such items are purged before the cap test and skipped when
// popping, so dead items never fill a pool. Pushed items are parked under
// GameObjectCache; an item the full pool refuses is destroyed at the end of
// the frame rather than left parked forever. Pops are not logged.
#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "runtime/pools/pool_spawn_base.h"

namespace Core::Pool {

template <class TObject>
class PoolSpawnEngineObject : public PoolSpawnBase<engine::Ref<TObject>> {
 public:
  using Base = PoolSpawnBase<engine::Ref<TObject>>;
  using Item = engine::Ref<TObject>;

  // Empty: nothing. A found item's scene object is activated.
  Item Pop() override {
    Item item = PopExist();
    if (item) SceneObjectOf(item.Get())->SetActive(true);
    return item;
  }

  std::string GetItemName(const Item& item) override {
    TObject* o = item.Get();
    return o ? o->Name() : std::string("null");
  }

  void DestroyItem(Item& item) override {
    if (TObject* o = item.Get()) engine::Destroy(SceneObjectOf(o));
  }

 protected:
  // Parks the item, then the logged push (never forced).
  bool ParkAndPush(const Item& item) {
    TObject* o = item.Get();
    if (!o) return false;
    Park(SceneObjectOf(o));
    PurgeDead();
    if (Base::Push(item, false)) return true;
    Item refused = item;
    DestroyItem(refused);
    return false;
  }

  Item PopExist() override {
    auto& items = this->MutableItems();
    while (!items.empty()) {
      Item item = std::move(items.back());
      items.pop_back();
      if (item) return item;
    }
    return Item{};
  }

  static engine::SceneObject* SceneObjectOf(TObject* o) {
    if constexpr (std::is_same_v<TObject, engine::SceneObject>) {
      return o;
    } else {
      return o->GetSceneObject();
    }
  }

 private:
  static void Park(engine::SceneObject* obj);

  void PurgeDead() {
    auto& items = this->MutableItems();
    items.erase(std::remove_if(items.begin(), items.end(), [](const Item& i) { return !i; }),
                items.end());
  }
};

// Scene objects by name.
class PoolSpawnGameObject : public PoolSpawnEngineObject<engine::SceneObject> {
 public:
  bool Push(const Item& item, bool isForcePush = false) override { return ParkAndPush(item); }
};

// Components; each must implement IObjectPool and runs OnRecycle on its way in.
class PoolSpawnComp : public PoolSpawnEngineObject<engine::Component> {
 public:
  static PoolType RuntimeType(const Item& item) { return PoolType::OfRuntime(typeid(*item.Get())); }

  // Throws runtime::ArgumentError for a component that is not poolable.
  bool Push(const Item& item, bool isForcePush = false) override;

  template <class U>
  U* PopAs() {
    return dynamic_cast<U*>(Pop().Get());
  }
};

}  // namespace Core::Pool
