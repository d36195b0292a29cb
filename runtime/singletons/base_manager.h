#pragma once
// A plain-object manager created on first access and dropped by Release; the
// next access creates a fresh one. Creation and OnInit run under a per-type
// re-entrant lock, so an OnInit that reads its own type's instance() gets the
// instance being initialised.
//
// Instances are handed out shared: a caller in the middle of using the
// instance (even one whose call ends in Release) keeps it alive until it lets
// go, so a release never pulls an object out from under a running call.
#include <memory>
#include <mutex>

namespace Utils {

template <typename T>
class BaseManager {
 public:
  virtual ~BaseManager() = default;

  static std::shared_ptr<T> instance() { return GetInstance(); }

  static std::shared_ptr<T> GetInstance() {
    std::lock_guard lock(_lockObj);
    if (!s_instance) {
      s_instance = std::make_shared<T>();
      static_cast<BaseManager&>(*s_instance).OnInit();
    }
    return s_instance;
  }

  // Runs OnRelease once and forgets the instance; nothing when there is none.
  static void Release() {
    std::lock_guard lock(_lockObj);
    if (!s_instance) return;
    std::shared_ptr<T> released = s_instance;  // alive through OnRelease
    static_cast<BaseManager&>(*released).OnRelease();
    s_instance.reset();
  }

  static inline std::shared_ptr<T> s_instance;

 protected:
  BaseManager() = default;
  virtual void OnInit() {}
  virtual void OnRelease() {}

 private:
  static inline std::recursive_mutex _lockObj;
};

}  // namespace Utils
