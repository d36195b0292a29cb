#pragma once
// A small poller: (check, finish) pairs run at each fixed step until their
// check holds. Operations added during a pass wait for the next one; one
// removed during a pass still runs in it. Errors from a check or a finish
// drop the pair without a log line.
#include <functional>
#include <memory>
#include <vector>

#include "runtime/singletons/mono_singleton.h"

namespace Utils {

class AsyncOperation {
 public:
  AsyncOperation(std::function<bool()> checkMark, std::function<void()> finishCallback)
      : _checkMark(std::move(checkMark)), _finishCallback(std::move(finishCallback)) {}
  bool Check() const { return !_checkMark || _checkMark(); }
  void Finish() const {
    if (_finishCallback) _finishCallback();
  }

 private:
  std::function<bool()> _checkMark;
  std::function<void()> _finishCallback;
};

class AsyncOperationManager : public MonoSingleton<AsyncOperationManager> {
 public:
  static constexpr const char* TypeFullName() { return "Utils.AsyncOperationManager"; }

  AsyncOperationManager() : MonoSingleton(engine::StepMask::Fixed) {}

  std::shared_ptr<AsyncOperation> Add(std::function<bool()> check, std::function<void()> finish);
  void Add(std::shared_ptr<AsyncOperation> op);
  void Remove(const std::shared_ptr<AsyncOperation>& op);
  size_t Count() const { return _workingList.size() + _waitingList.size(); }

  // One pass (the fixed step runs it).
  void RunPass();

 protected:
  void OnFixedStep() override { RunPass(); }

 private:
  std::vector<std::shared_ptr<AsyncOperation>> _workingList;
  std::vector<std::shared_ptr<AsyncOperation>> _removeList;
  std::vector<std::shared_ptr<AsyncOperation>> _waitingList;
  bool _workingState = false;
};

}  // namespace Utils
