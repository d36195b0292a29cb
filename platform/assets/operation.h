#pragma once
// The base of every asynchronous package operation. Operations run on the main
// thread and are advanced by PackageManager::Update() once per frame; a
// frame-stepped routine can `co_await` one (by reference or shared_ptr) since
// it has IsDone().
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace assets {

enum class EOperationStatus { None, Succeed, Failed };

class Operation : public std::enable_shared_from_this<Operation> {
 public:
  virtual ~Operation() = default;
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

  bool IsDone() const { return status_ != EOperationStatus::None; }
  EOperationStatus Status() const { return status_; }
  // Empty unless Failed.
  const std::string& Error() const { return error_; }
  // 0..1; 1 once done.
  float Progress() const { return IsDone() ? 1.0f : progress_; }

  // Called once when the operation completes, in the order added; at once
  // (inside this call) when it has already completed.
  void Completed(std::function<void(Operation&)> callback);

  // Completes the operation before returning: local work is done at once,
  // network work is polled (without running frames) until it ends or times out.
  void WaitForAsyncComplete();

  // Advanced by the package manager once per frame while not done.
  void Advance();

 protected:
  Operation() = default;

  // One step of the work; called from Advance() until the operation is done.
  virtual void Step() = 0;
  // Forced completion. The default repeats Step() while polling the network.
  virtual void CompleteNow();

  void SetProgress(float progress) { progress_ = progress; }
  // Each completes once; the first of them wins. Callbacks run inside.
  void Succeed();
  void Fail(std::string error);

 private:
  void Finish(EOperationStatus status, std::string error);

  EOperationStatus status_ = EOperationStatus::None;
  std::string error_;
  float progress_ = 0.0f;
  std::vector<std::function<void(Operation&)>> completed_;
};

}  // namespace assets
