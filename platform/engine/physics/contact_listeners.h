#pragma once
// Interfaces that components implement to hear about physics contacts and
// mouse presses on colliders. Events go to every active, enabled component
// of the collider's own scene object that implements the interface.
namespace engine {

class Collider;
class Collider2D;

// 3D trigger contacts (a pair where at least one box collider is a trigger).
class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
};

class ITriggerListener2D {
 public:
  virtual ~ITriggerListener2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerStay2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
};

// A 2D collision seen from one side.
struct Contact2D {
  Collider2D* self = nullptr;
  Collider2D* other = nullptr;
};

class ICollisionListener2D {
 public:
  virtual ~ICollisionListener2D() = default;
  virtual void OnCollisionEnter2D(const Contact2D& contact) {}
  virtual void OnCollisionStay2D(const Contact2D& contact) {}
  virtual void OnCollisionExit2D(const Contact2D& contact) {}
};

// Mouse button 0 on a collider, through the main camera (see collider_mouse.h).
class IColliderMouseListener {
 public:
  virtual ~IColliderMouseListener() = default;
  virtual void OnMouseDown() {}
  // To the collider the press began on, wherever the mouse is now.
  virtual void OnMouseUp() {}
  // Also, after OnMouseUp, when the release is over that same collider.
  virtual void OnMouseUpAsButton() {}
};

}  // namespace engine
