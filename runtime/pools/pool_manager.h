#pragma once
// An empty pool component with an empty poolable record type.
#include "platform/engine/component.h"
#include "runtime/singletons/singleton_interfaces.h"

class PoolManager : public engine::Component {
 public:
  PoolManager() : engine::Component(engine::StepMask::None) {}

  class DataClass : public Core::Pool::IObjectPool {
   public:
    void OnRecycle() override {}
  };
};
