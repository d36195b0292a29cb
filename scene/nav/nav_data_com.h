#pragma once
// Adds its navigation-mesh data to the navigation system when it starts and
// keeps the handle; the data is never removed.
#include <memory>

#include "platform/engine/component.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_registry.h"

class NavDataCom : public engine::Component {
 public:
  NavDataCom() : engine::Component(engine::StepMask::None) {}

  std::shared_ptr<const nav::NavMeshData> NavMeshData;
  nav::NavMeshHandle NavDataInstance() const { return _navDataInst; }

 protected:
  void OnFirstFrame() override { _navDataInst = nav::NavMeshRegistry::Add(NavMeshData); }

 private:
  nav::NavMeshHandle _navDataInst = 0;
};
