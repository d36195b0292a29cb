/*
 * Answers 2D ray and point queries, moves bodies by their velocity and reports contacts. The body
 * step runs before the contact step, so contacts are judged at the new positions. Contacts are
 * remembered in a shared table keyed by instance ids, and comparing it with the current overlaps
 * decides between enter, stay and exit. Events are collected first and sent after the table has
 * been replaced, because a listener that disables a collider changes the table through
 * EndContacts2D.
 */
#include "platform/engine/physics/physics2d.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/engine/physics/contact_listeners.h"
#include "platform/engine/physics/contact_table.h"
#include "platform/engine/physics/listener_dispatch.h"
#include "platform/engine/physics/rigidbody2d.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace engine {
namespace {

bool InMask(const Component* c, uint32_t mask) {
  return (mask >> (c->GetSceneObject()->Layer() & 31) & 1u) != 0;
}

enum class PairKind { None, Trigger, Collision };

// Decides whether a pair reports at all and to which listener interface. The order matters: a body
// that is not simulated silences the pair even when the other side has a simulated one, and the
// trigger check precedes the dynamic check, so a trigger pair needs no dynamic body.
PairKind KindOf(const Collider2D& a, const Collider2D& b) {
  Rigidbody2D* ba = a.AttachedBody();
  Rigidbody2D* bb = b.AttachedBody();
  if (ba && !ba->simulated) return PairKind::None;
  if (bb && !bb->simulated) return PairKind::None;
  if (!ba && !bb) return PairKind::None;
  // Both null was ruled out above, so equality here means one shared body.
  if (ba == bb) return PairKind::None;  // parts of one body do not touch each other
  if (a.isTrigger || b.isTrigger) return PairKind::Trigger;
  const bool dynamic = (ba && ba->bodyType == BodyType2D::Dynamic) || (bb && bb->bodyType == BodyType2D::Dynamic);
  return dynamic ? PairKind::Collision : PairKind::None;
}

struct Contact {
  Collider2D* rawA = nullptr;  // identifies the pair while a side is torn down
  Collider2D* rawB = nullptr;
  Ref<Collider2D> a;
  Ref<Collider2D> b;
  // Kept with the contact so that its exit goes to the same interface that heard the enter, even
  // if a trigger flag has changed since.
  PairKind kind = PairKind::None;
};
using PairKey = std::pair<int64_t, int64_t>;

std::map<PairKey, Contact>& Contacts() {
  static auto* contacts = new std::map<PairKey, Contact>();
  return *contacts;
}

enum class Phase { Enter, Stay, Exit };

void DeliverSide(Collider2D* self, Collider2D* other, PairKind kind, Phase phase) {
  SceneObject* object = self->GetSceneObject();
  if (kind == PairKind::Trigger) {
    detail::DeliverTo<ITriggerListener2D>(object, [&](ITriggerListener2D& l) {
      if (phase == Phase::Enter) l.OnTriggerEnter2D(other);
      if (phase == Phase::Stay) l.OnTriggerStay2D(other);
      if (phase == Phase::Exit) l.OnTriggerExit2D(other);
    });
  } else {
    const Contact2D contact{self, other};
    detail::DeliverTo<ICollisionListener2D>(object, [&](ICollisionListener2D& l) {
      if (phase == Phase::Enter) l.OnCollisionEnter2D(contact);
      if (phase == Phase::Stay) l.OnCollisionStay2D(contact);
      if (phase == Phase::Exit) l.OnCollisionExit2D(contact);
    });
  }
}

void Deliver(const Contact& c, Phase phase) {
  Collider2D* a = c.a.Get();
  Collider2D* b = c.b.Get();
  if (!a || !b) return;
  DeliverSide(a, b, c.kind, phase);
  DeliverSide(b, a, c.kind, phase);
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  if (!(distance >= 0)) return hits;
  // With a unit direction, hit distances are world lengths whatever length the caller passed:
  // direction (3, 4) hit at distance 10 gives the point origin + (6, 8).
  const Vector2 dir = direction.Normalized();
  for (Collider2D* c : Collider2D::Active()) {
    if (!InMask(c, layerMask)) continue;
    if (auto hit = c->WorldShape().Raycast(origin, dir, distance)) {
      hits.push_back({origin + dir * hit->distance, hit->normal, hit->distance, c});
    }
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.distance < y.distance; });
  return hits;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                               uint32_t layerMask) {
  auto hits = RaycastAll(origin, direction, distance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Collider2D::Active()) {
    if (InMask(c, layerMask) && c->OverlapPoint(point)) out.push_back(c);
  }
  return out;
}

// Returns the earliest enabled match; z position plays no part in the choice.
Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  for (Collider2D* c : Collider2D::Active()) {
    if (InMask(c, layerMask) && c->OverlapPoint(point)) return c;
  }
  return nullptr;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) {
  return Shape2D::Overlap(a.WorldShape(), b.WorldShape());
}

namespace detail {

// Bodies are reached through their active colliders, so one without any is not moved here.
void StepBodies2D(float dt) {
  std::vector<Rigidbody2D*> moved;
  for (Collider2D* c : Collider2D::Active()) {
    Rigidbody2D* body = c->AttachedBody();
    if (!body || !body->simulated || body->bodyType == BodyType2D::Static) continue;
    if (body->velocity == Vector2::Zero()) continue;
    // A body with several colliders turns up once for each; without this check it would move that
    // many times per step.
    if (std::find(moved.begin(), moved.end(), body) != moved.end()) continue;
    moved.push_back(body);
    Transform* t = body->GetTransform();
    // Velocity is in units per second: 3 along x with a dt of 0.02 moves the body by 0.06.
    t->SetPosition(t->Position() + Vector3(body->velocity * dt));
  }
}

void StepContacts2D() {
  const std::vector<Collider2D*> colliders = Collider2D::Active();
  std::vector<Shape2D> shapes;
  // Taken once up front, in the same order as colliders, so shapes[i] belongs to colliders[i] in
  // the pair loop.
  for (Collider2D* c : colliders) shapes.push_back(c->WorldShape());

  auto& contacts = Contacts();
  std::map<PairKey, Contact> now;
  std::vector<Contact> entered, stayed, exited;
  for (size_t i = 0; i < colliders.size(); ++i) {
    for (size_t j = i + 1; j < colliders.size(); ++j) {
      const PairKind kind = KindOf(*colliders[i], *colliders[j]);
      if (kind == PairKind::None || !Shape2D::Overlap(shapes[i], shapes[j])) continue;
      // Ids are sorted so the pair keeps its key if re-enabling changes the list order. The type
      // must stay PairKey: with auto, the pair from minmax would hold references instead of
      // copies.
      const PairKey key = std::minmax(colliders[i]->InstanceId(), colliders[j]->InstanceId());
      Contact c{colliders[i], colliders[j], colliders[i], colliders[j], kind};
      auto old = contacts.find(key);
      // If a touching collision pair gains a trigger flag, this step sends OnCollisionExit2D for
      // the old contact and OnTriggerEnter2D for the new one.
      if (old != contacts.end() && old->second.kind != kind) {
        exited.push_back(old->second);  // a trigger flag changed: end the old kind first
        old = contacts.end();
      }
      (old != contacts.end() ? stayed : entered).push_back(c);
      now[key] = c;
    }
  }
  for (auto& [key, c] : contacts) {
    // Covers pairs that moved apart and pairs whose kind became None, such as when a body stops
    // being simulated. Pairs that changed kind are in the new table, so they do not exit twice.
    if (!now.count(key)) exited.push_back(c);
  }
  contacts = std::move(now);
  for (auto& c : exited) Deliver(c, Phase::Exit);
  for (auto& c : entered) Deliver(c, Phase::Enter);
  for (auto& c : stayed) Deliver(c, Phase::Stay);
}

// The contacts leave the table before any listener runs, so a listener that disables another
// collider can enter here again without upsetting this loop.
void EndContacts2D(Collider2D* collider) {
  for (auto& c : TakeContactsOf(Contacts(), collider)) {
    // The leaving side may already read as destroyed; the other side still hears the exit.
    Collider2D* a = c.a.Get() ? c.a.Get() : nullptr;
    Collider2D* b = c.b.Get() ? c.b.Get() : nullptr;
    if (a && b) {
      Deliver(c, Phase::Exit);
    } else if (a) {
      // Deliver would send nothing with one handle null, so the surviving side is called directly
      // and gets the raw pointer as the other collider.
      DeliverSide(a, collider, c.kind, Phase::Exit);
    } else if (b) {
      DeliverSide(b, collider, c.kind, Phase::Exit);
    }
  }
}

void ClearContacts2D() { Contacts().clear(); }

}  // namespace detail
}  // namespace engine
