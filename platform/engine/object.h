#pragma once
// Engine objects and weak handles to them.
//
// Every engine object has an instance id that is unique in the process and
// never reused, and a destroyed flag. Ref<T> is the safe way to keep hold of an
// object: once the object is destroyed the handle reads as null (and compares
// equal to nullptr), whether or not its memory is still around.
//
// Destroyed scene objects and components are kept in memory until the end of
// the frame they were destroyed in (or until ResetForTests), so a raw pointer
// taken earlier in the same frame can still be asked IsDestroyed(). Beyond the
// frame, hold a Ref.
//
// All of this is main-thread only.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; outlives the object.
struct Liveness {
  bool alive = true;
};
struct ObjectAccess;
}  // namespace detail

// Thrown when code reaches through a handle whose object is gone.
class DestroyedObjectError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int64_t InstanceId() const { return id_; }
  bool IsDestroyed() const { return !life_->alive; }

  // A component answers with (and renames) its scene object.
  virtual const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

 protected:
  explicit Object(std::string name = {});

  // Tears the object down. The base only raises the destroyed flag; scene
  // objects and components run their lifecycle and hand their memory to the
  // end-of-frame release. Called once, by DestroyImmediate.
  virtual void DestroyNow();
  // Raises the destroyed flag: every handle reads as null from here on.
  void MarkDestroyed() { life_->alive = false; }

 private:
  friend struct detail::ObjectAccess;
  friend void DestroyImmediate(Object* object);
  friend void Destroy(Object* object);

  int64_t id_;
  std::string name_;
  std::shared_ptr<detail::Liveness> life_;
  bool destroyPending_ = false;
};

namespace detail {
struct ObjectAccess {
  static const std::shared_ptr<Liveness>& Life(const Object* o) { return o->life_; }
  static bool& Pending(Object* o) { return o->destroyPending_; }
};
[[noreturn]] void ThrowDestroyed();
// Keeps a torn-down object's memory until ReleaseDestroyed().
void KeepUntilFrameEnd(std::unique_ptr<Object> object);
// Runs the Destroy() requests made so far (and any they cause).
void RunDeferredDestroys();
// Frees the memory of everything destroyed since the last release.
void ReleaseDestroyed();
// Forgets pending Destroy() requests without running them (reset).
void ClearDeferredDestroys();
}  // namespace detail

// Destroys at once: lifecycle callbacks run before this returns. A second
// call, or a call on an already destroyed object, does nothing.
void DestroyImmediate(Object* object);
// Destroys at the end of the current frame (after end-of-frame routines);
// called between frames, at the end of the next frame.
void Destroy(Object* object);

// A weak handle: null once its object is destroyed. Nothing dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object)
      : object_(object), life_(object ? detail::ObjectAccess::Life(object) : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  // The object, or nullptr once it is destroyed.
  T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
  // Throws DestroyedObjectError when the object is gone (or was never set).
  T* operator->() const {
    T* p = Get();
    if (!p) detail::ThrowDestroyed();
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the handle was set to an object that has since been destroyed.
  bool WasDestroyed() const { return life_ && !life_->alive; }
  void Reset() {
    object_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<detail::Liveness> life_;
};

}  // namespace engine
