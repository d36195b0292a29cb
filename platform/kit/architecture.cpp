#include "platform/kit/architecture.h"

namespace kit {

void IArchitecture::Create() {
  if (phase_ != Phase::Fresh) return;
  phase_ = Phase::Creating;
  Init();
  // By index: an OnInit may register more systems, which appends to the queue.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    ISystem* system = pending_[i].first;
    InitSystem(system);
  }
  pending_.clear();
  phase_ = Phase::Ready;
}

void IArchitecture::AdoptSystem(ISystem* system, std::shared_ptr<void> keepAlive) {
  if (phase_ == Phase::Ready) {
    InitSystem(system);
    return;
  }
  // Kept alive here too: a system replaced before its turn still gets its Init.
  pending_.emplace_back(system, std::move(keepAlive));
}

void IArchitecture::InitSystem(ISystem* system) {
  system->SetArchitecture(this);
  system->Init();
}

}  // namespace kit
