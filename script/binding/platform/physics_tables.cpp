// 2D physics: colliders, bodies, ray casts and point queries, and the
// contact data collision handlers receive.
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/contact_listeners.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/physics/rigidbody2d.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {

using engine::Collider2D;
using engine::Vector2;
using Hit = engine::RaycastHit2D;

// Lets scripts read and change 2D colliders and bodies and put questions to the physics world.
// Wrappers for components work on the engine's own object, while a ray cast hit is copied to the
// heap and handed over as a shared handle. PhysicsTables gathers the wrappers into tables, and
// this empty struct is there to give the static queries a type to hang on, since they have no
// object of their own.
struct Physics2DApi {};

bool IsTrigger(Collider2D& c) { return c.isTrigger; }
void SetIsTrigger(Collider2D& c, bool on) { c.isTrigger = on; }
Vector2 Offset(Collider2D& c) { return c.offset; }
void SetOffset(Collider2D& c, Vector2 v) { c.offset = v; }
// Tests this one collider, whereas the OverlapPoint further down asks the whole physics world.
// They need different C++ names because an overloaded name has no single address to pass as a
// template argument.
bool ColliderOverlapPoint(Collider2D& c, Vector2 p) { return c.OverlapPoint(p); }
Vector2 BoxSize(engine::BoxCollider2D& c) { return c.size; }
void SetBoxSize(engine::BoxCollider2D& c, Vector2 v) { c.size = v; }
float Radius(engine::CircleCollider2D& c) { return c.radius; }
void SetRadius(engine::CircleCollider2D& c, float r) { c.radius = r; }

int BodyType(engine::Rigidbody2D& b) { return static_cast<int>(b.bodyType); }
void SetBodyType(engine::Rigidbody2D& b, int type) {
  // The cast below would take any int, so the range is checked first. Type 2 makes the body
  // static; 3 or -1 throws and leaves the body type as it was.
  if (type < 0 || type > 2) throw std::invalid_argument("a body type is 0 (dynamic), 1 (kinematic) or 2 (static)");
  b.bodyType = static_cast<engine::BodyType2D>(type);
}
Vector2 Velocity(engine::Rigidbody2D& b) { return b.velocity; }
void SetVelocity(engine::Rigidbody2D& b, Vector2 v) { b.velocity = v; }
bool Simulated(engine::Rigidbody2D& b) { return b.simulated; }
void SetSimulated(engine::Rigidbody2D& b, bool on) { b.simulated = on; }

// A hit crosses as a handle of its own copy; no hit is null.
std::shared_ptr<Hit> Raycast(Vector2 origin, Vector2 direction) {
  auto hit = engine::Physics2D::Raycast(origin, direction);
  return hit ? std::make_shared<Hit>(*hit) : nullptr;
}
// The form with a distance limit. It has its own C++ name but is registered as "Raycast" too, so a
// script sees one function taking two or three arguments.
std::shared_ptr<Hit> RaycastTo(Vector2 origin, Vector2 direction, float distance) {
  auto hit = engine::Physics2D::Raycast(origin, direction, distance);
  return hit ? std::make_shared<Hit>(*hit) : nullptr;
}
// Every hit gets a handle to its own copy, in the order the engine returned them. When nothing is
// hit the result is an empty list, not null as with the single casts.
std::vector<std::shared_ptr<Hit>> RaycastAll(Vector2 origin, Vector2 direction, float distance) {
  std::vector<std::shared_ptr<Hit>> out;
  for (const Hit& hit : engine::Physics2D::RaycastAll(origin, direction, distance)) out.push_back(std::make_shared<Hit>(hit));
  return out;
}
// Colliders cross as pointers to the engine's objects, with no copy made, so a change to a
// collider found this way acts on the real one.
Collider2D* OverlapPoint(Vector2 point) { return engine::Physics2D::OverlapPoint(point); }
std::vector<Collider2D*> OverlapPointAll(Vector2 point) { return engine::Physics2D::OverlapPointAll(point); }

Vector2 HitPoint(Hit& h) { return h.point; }
Vector2 HitNormal(Hit& h) { return h.normal; }
float HitDistance(Hit& h) { return h.distance; }
// Although the hit is a copy, this pointer leads to the engine's collider, which the copy does not
// duplicate or keep alive.
Collider2D* HitCollider(Hit& h) { return h.collider; }

}  // namespace

std::vector<BindingTable> PhysicsTables() {
  std::vector<BindingTable> out;
  out.push_back(Class<Collider2D>("Collider2D", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&IsTrigger, &SetIsTrigger>("isTrigger")
                    .Property<&Offset, &SetOffset>("offset")
                    .Method<&ColliderOverlapPoint>("OverlapPoint")
                    .Build());
  out.push_back(Class<engine::BoxCollider2D>("BoxCollider2D", true)
                    .Base<Collider2D>()
                    .NoCtor()
                    .Property<&BoxSize, &SetBoxSize>("size")
                    .Build());
  out.push_back(Class<engine::CircleCollider2D>("CircleCollider2D", true)
                    .Base<Collider2D>()
                    .NoCtor()
                    .Property<&Radius, &SetRadius>("radius")
                    .Build());
  out.push_back(Class<engine::Rigidbody2D>("Rigidbody2D", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&BodyType, &SetBodyType>("bodyType")
                    .Property<&Velocity, &SetVelocity>("velocity")
                    .Property<&Simulated, &SetSimulated>("simulated")
                    .Build());
  out.push_back(Class<Physics2DApi>("Physics2D", true)
                    .NoCtor()
                    .Static<&Raycast>("Raycast")
                    .Static<&RaycastTo>("Raycast")
                    .Static<&RaycastAll>("RaycastAll")
                    .Static<&OverlapPoint>("OverlapPoint")
                    .Static<&OverlapPointAll>("OverlapPointAll")
                    .Build());
  // All four properties have getters alone: a hit records the result of a cast, and a script can
  // read it but not alter it.
  out.push_back(Class<Hit>("RaycastHit2D", true)
                    .NoCtor()
                    .Property<&HitPoint>("point")
                    .Property<&HitNormal>("normal")
                    .Property<&HitDistance>("distance")
                    .Property<&HitCollider>("collider")
                    .Build());
  return out;
}

}  // namespace binding::platform
