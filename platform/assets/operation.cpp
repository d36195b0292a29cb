#include "platform/assets/operation.h"

#include <chrono>
#include <thread>

#include "platform/engine/engine_log.h"
#include "platform/net/http_service.h"

namespace assets {
namespace {

// Forced completion never waits longer than this; operations with a network
// part end sooner through their own time-outs.
constexpr auto kForcedWaitLimit = std::chrono::seconds(120);

}  // namespace

void Operation::Completed(std::function<void(Operation&)> callback) {
  if (!callback) return;
  if (IsDone()) {
    callback(*this);
    return;
  }
  completed_.push_back(std::move(callback));
}

void Operation::WaitForAsyncComplete() {
  if (IsDone()) return;
  CompleteNow();
  if (!IsDone()) Fail("did not complete while waited for");
}

void Operation::Advance() {
  if (!IsDone()) Step();
}

void Operation::CompleteNow() {
  const auto deadline = std::chrono::steady_clock::now() + kForcedWaitLimit;
  while (!IsDone() && std::chrono::steady_clock::now() < deadline) {
    net::HttpService::Poll();
    Step();
    if (!IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void Operation::Succeed() { Finish(EOperationStatus::Succeed, {}); }

void Operation::Fail(std::string error) { Finish(EOperationStatus::Failed, std::move(error)); }

void Operation::Finish(EOperationStatus status, std::string error) {
  if (IsDone()) return;
  status_ = status;
  error_ = std::move(error);
  progress_ = 1.0f;
  // Keep the operation alive while its callbacks run: one may drop the last owner.
  auto self = weak_from_this().lock();
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& callback : callbacks) {
    try {
      callback(*this);
    } catch (const std::exception& e) {
      engine::EngineLog::Exception(e);
    }
  }
}

}  // namespace assets
