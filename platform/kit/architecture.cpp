#include "platform/kit/architecture.h"

namespace kit {

void IArchitecture::Create() {
  if (phase_ != Phase::Fresh) return;
  phase_ = Phase::Creating;
  Init();
  // By index: an OnInit may register more systems, which appends to the queue.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    auto [system, keepAlive] = pending_[i];
    InitSystem(system, keepAlive);
  }
  pending_.clear();
  phase_ = Phase::Ready;
}

void IArchitecture::AdoptSystem(ISystem* system, std::shared_ptr<void> keepAlive) {
  if (phase_ == Phase::Ready) {
    InitSystem(system, keepAlive);
    return;
  }
  // Kept alive here too: a system replaced before its turn still gets its Init.
  pending_.emplace_back(system, std::move(keepAlive));
}

void IArchitecture::InitSystem(ISystem* system, const std::shared_ptr<void>& keepAlive) {
  initOrder_.emplace_back(system, keepAlive);
  system->SetArchitecture(this);
  system->Init();
}

std::vector<std::shared_ptr<ISystem>> IArchitecture::SystemsInInitOrder() const {
  std::vector<std::shared_ptr<ISystem>> systems;
  for (const auto& [system, weak] : initOrder_) {
    if (auto alive = weak.lock()) systems.push_back(std::shared_ptr<ISystem>(alive, system));
  }
  return systems;
}

}  // namespace kit
