#pragma once
// Small interfaces several services share.

// A singleton that can be put back to its first state. Nothing calls it
// through the interface; it marks the classes that offer it.
class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual void Reset() = 0;
};

// An object that can count as gone while it still exists (for example a
// timer's target: a timer whose target answers true is dropped).
class IObjectNull {
 public:
  virtual ~IObjectNull() = default;
  virtual bool IsNull() = 0;
};

namespace Core::Pool {

// Run when the object is handed back to a data pool.
class IObjectPool {
 public:
  virtual ~IObjectPool() = default;
  virtual void OnRecycle() = 0;
};

}  // namespace Core::Pool
