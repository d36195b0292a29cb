#pragma once
// The pool of plain data records. A record runs OnRecycle when it is handed
// back, whether or not the pool keeps it.
#include <memory>

#include "runtime/pools/pool_spawn_base.h"
#include "runtime/singletons/singleton_interfaces.h"

namespace Core::Pool {

class PoolSpawnData : public PoolSpawnBase<std::shared_ptr<IObjectPool>> {
 public:
  using Item = std::shared_ptr<IObjectPool>;

  static PoolType RuntimeType(const Item& item) { return PoolType::OfRuntime(typeid(*item)); }

  bool Push(const Item& item, bool isForcePush = false) override {
    if (!item) return false;
    item->OnRecycle();
    return PoolSpawnBase::Push(item, isForcePush);
  }

  // Empty: a new U; otherwise the top record, logged.
  template <class U>
  std::shared_ptr<U> PopAs() {
    if (!IsInit()) {
      engine::EngineLog::Error(kNotInitLine);
      return nullptr;
    }
    if (Items().empty()) return std::make_shared<U>();
    return std::dynamic_pointer_cast<U>(LoggedPop());
  }

 protected:
  Item NewItem() override { return Type().makeData ? Type().makeData() : nullptr; }
};

}  // namespace Core::Pool
