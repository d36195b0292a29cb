/*
 * Holds one process-wide Java access and the name of the player class in a function-local static,
 * guarded by one mutex. Callers receive a shared pointer or a copy of the name, so
 * PlayerActivity::Current looks up the class without holding the lock.
 */
#include "platform/android/java_runtime.h"

#include <mutex>

#include "platform/android/java_exception.h"

namespace android {
namespace {

struct State {
  std::mutex mutex;
  std::shared_ptr<IJavaVM> vm;
  std::string playerClass = PlayerActivity::kDefaultClassName;
};

State& GetState() {
  static State state;
  return state;
}

}  // namespace

void JavaRuntime::Install(std::shared_ptr<IJavaVM> vm) {
  std::lock_guard lock(GetState().mutex);
  GetState().vm = std::move(vm);
}

void JavaRuntime::Uninstall() { Install(nullptr); }

bool JavaRuntime::Available() {
  std::lock_guard lock(GetState().mutex);
  return GetState().vm != nullptr;
}

// Returned by value, the pointer keeps the implementation alive for the caller even if Uninstall
// runs meanwhile.
std::shared_ptr<IJavaVM> JavaRuntime::Require() {
  std::lock_guard lock(GetState().mutex);
  if (!GetState().vm) throw JavaException(kNoJava, "no Java runtime on this platform");
  return GetState().vm;
}

std::string PlayerActivity::ClassName() {
  std::lock_guard lock(GetState().mutex);
  return GetState().playerClass;
}

void PlayerActivity::SetClassName(std::string className) {
  std::lock_guard lock(GetState().mutex);
  GetState().playerClass = std::move(className);
}

JavaValue PlayerActivity::Current(IJavaVM& vm) {
  JavaClassRef player = vm.FindClass(ClassName());
  return vm.GetStaticField(player, kField, JavaType::Object(kActivityClass));
}

}  // namespace android
