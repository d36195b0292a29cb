#pragma once
// A plain object created on first access under a per-type re-entrant lock;
// Release forgets it. No hooks. Instances are handed out shared, so a
// released one lives on while a caller still holds it.
#include <memory>
#include <mutex>

namespace Utils {

template <typename T>
class SingleInstance {
 public:
  static std::shared_ptr<T> instance() { return GetInstance(); }

  static std::shared_ptr<T> GetInstance() {
    std::lock_guard lock(_lockObj);
    if (!s_instance) s_instance = std::make_shared<T>();
    return s_instance;
  }

  static void Release() {
    std::lock_guard lock(_lockObj);
    s_instance.reset();
  }

  static inline std::shared_ptr<T> s_instance;

 private:
  static inline std::recursive_mutex _lockObj;
};

}  // namespace Utils
