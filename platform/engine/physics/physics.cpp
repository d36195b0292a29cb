/*
 * Answers ray casts and box overlap tests from the active collider list, and tracks trigger pairs
 * between steps. A step computes the overlapping pairs afresh and compares them with the shared
 * contact table to sort them into entered, stayed and exited. The table is replaced before
 * listeners are called, because a listener may disable a collider and so come back into the table
 * through EndContacts3D.
 */
#include "platform/engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/engine/physics/contact_listeners.h"
#include "platform/engine/physics/contact_table.h"
#include "platform/engine/physics/listener_dispatch.h"
#include "platform/engine/scene_object.h"

namespace engine {
namespace {

float Axis(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

bool InMask(const Component* c, uint32_t mask) {
  // The layer number wraps at 32, which keeps the shift in range: layer 5 tests bit 5, and layer
  // 33 would test bit 1.
  return (mask >> (c->GetSceneObject()->Layer() & 31) & 1u) != 0;
}

// Slab test in the box's own axes; the ray's direction is a unit vector, so t
// is a world distance. Rays starting inside report nothing.
std::optional<RaycastHit> HitBox(const Ray& ray, const OrientedBox& box, float maxDistance) {
  const Vector3 rel = ray.origin - box.center;
  float tEnter = -kInfinity;
  float tExit = kInfinity;
  int enterAxis = -1;
  float enterSign = 0;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float o = Vector3::Dot(rel, box.axes[i]);
    const float d = Vector3::Dot(ray.direction, box.axes[i]);
    const float h = Axis(box.halfExtents, i);
    if (std::fabs(o) > h) inside = false;
    if (std::fabs(d) < 1e-12f) {
      if (std::fabs(o) > h) return std::nullopt;  // parallel and outside this slab
      continue;
    }
    // Distances at which the ray crosses the slab's two faces. From o = -5 with d = 1 and h = 1
    // they are 4 and 6, so the ray enters at 4 through the negative face. From o = 5 with d = -1
    // they come out as 6 and 4, hence the swap and the positive sign.
    float t1 = (-h - o) / d;
    float t2 = (h - o) / d;
    float sign = -1;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    // The ray is in the box once it has entered all slabs, so the latest entry is the hit and its
    // axis gives the normal.
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
  }
  // A negative tEnter means the box lies behind the origin; tEnter past tExit means the ray left
  // one slab before entering another.
  if (inside || enterAxis < 0 || tEnter < 0 || tEnter > tExit || tEnter > maxDistance) return std::nullopt;
  RaycastHit hit;
  hit.distance = tEnter;
  hit.point = ray.GetPoint(tEnter);
  hit.normal = box.axes[enterAxis] * enterSign;
  return hit;
}

// Half the length of the box's shadow on a unit axis. Half extents of 1 on an axis midway between
// x and y give about 0.707 + 0.707 = 1.414.
float Project(const OrientedBox& b, Vector3 axis) {
  return b.halfExtents.x * std::fabs(Vector3::Dot(b.axes[0], axis)) +
         b.halfExtents.y * std::fabs(Vector3::Dot(b.axes[1], axis)) +
         b.halfExtents.z * std::fabs(Vector3::Dot(b.axes[2], axis));
}

// Raw pointers identify the pair while a collider is being torn down (its
// handle already reads null); the handles say whether it may still be called.
struct TriggerContact {
  Collider* rawA = nullptr;
  Collider* rawB = nullptr;
  Ref<Collider> a;
  Ref<Collider> b;
};
using PairKey = std::pair<int64_t, int64_t>;

std::map<PairKey, TriggerContact>& Contacts() {
  static auto* contacts = new std::map<PairKey, TriggerContact>();
  return *contacts;
}

PairKey KeyOf(const Collider* a, const Collider* b) {
  // Smaller id first, so the key is the same whichever collider comes first in the list. minmax
  // returns references, and converting to PairKey within this expression copies the ids in time.
  return std::minmax(a->InstanceId(), b->InstanceId());
}

void Deliver(Collider* self, Collider* other, void (ITriggerListener::*event)(Collider*)) {
  detail::DeliverTo<ITriggerListener>(self->GetSceneObject(), [&](ITriggerListener& l) { (l.*event)(other); });
}

void DeliverBoth(Collider* a, Collider* b, void (ITriggerListener::*event)(Collider*)) {
  Deliver(a, b, event);
  Deliver(b, a, event);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
  auto hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  // Written as a negation so that a NaN distance is rejected along with negative ones.
  if (ray.direction.SqrMagnitude() == 0 || !(maxDistance >= 0)) return hits;
  for (Collider* c : Collider::Active()) {
    auto* box = dynamic_cast<BoxCollider*>(c);
    if (!box || !InMask(c, layerMask)) continue;
    if (auto hit = HitBox(ray, box->WorldBox(), maxDistance)) {
      hit->collider = c;
      hits.push_back(*hit);
    }
  }
  // Stable, so equal distances keep the order in which the colliders were enabled, and Raycast
  // picks the earliest of them.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

// Separating axis test: the boxes are apart if their shadows are apart on a face axis of either or
// on a cross product of two edges. With half extents of 1 and aligned centres 2.5 apart, 2.5 > 1 +
// 1 separates them; at exactly 2 they count as overlapping.
bool Physics::BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  const Vector3 d = b.center - a.center;
  auto separated = [&](Vector3 axis) {
    if (axis.SqrMagnitude() < 1e-10f) return false;  // parallel edges: covered by face axes
    axis = axis.Normalized();
    return std::fabs(Vector3::Dot(d, axis)) > Project(a, axis) + Project(b, axis);
  };
  for (int i = 0; i < 3; ++i) {
    if (separated(a.axes[i]) || separated(b.axes[i])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separated(Vector3::Cross(a.axes[i], b.axes[j]))) return false;
    }
  }
  return true;
}

namespace detail {

void StepTriggers3D() {
  std::vector<BoxCollider*> boxes;
  for (Collider* c : Collider::Active()) {
    if (auto* b = dynamic_cast<BoxCollider*>(c)) boxes.push_back(b);
  }
  std::vector<OrientedBox> shapes;
  for (BoxCollider* b : boxes) shapes.push_back(b->WorldBox());

  auto& contacts = Contacts();
  std::map<PairKey, TriggerContact> now;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered, stayed, exited;
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (!boxes[i]->isTrigger && !boxes[j]->isTrigger) continue;
      if (!Physics::BoxesOverlap(shapes[i], shapes[j])) continue;
      const PairKey key = KeyOf(boxes[i], boxes[j]);
      now[key] = {boxes[i], boxes[j], boxes[i], boxes[j]};
      (contacts.count(key) ? stayed : entered).emplace_back(boxes[i], boxes[j]);
    }
  }
  // Pairs also end here without moving apart, for instance when neither side is a trigger any
  // longer.
  for (auto& [key, contact] : contacts) {
    if (!now.count(key)) exited.emplace_back(contact.a, contact.b);
  }
  contacts = std::move(now);
  auto run = [](auto& list, void (ITriggerListener::*event)(Collider*)) {
    for (auto& [a, b] : list) {
      // Handles are checked at delivery time, since an earlier listener in this run may have
      // destroyed either collider.
      if (a && b) DeliverBoth(a.Get(), b.Get(), event);
    }
  };
  run(exited, &ITriggerListener::OnTriggerExit);
  run(entered, &ITriggerListener::OnTriggerEnter);
  run(stayed, &ITriggerListener::OnTriggerStay);
}

void EndContacts3D(Collider* collider) {
  for (auto& c : TakeContactsOf(Contacts(), collider)) {
    if (c.a && c.b) DeliverBoth(c.a.Get(), c.b.Get(), &ITriggerListener::OnTriggerExit);
  }
}

// Drops the contacts silently, with no exit events.
void ClearContacts3D() { Contacts().clear(); }

}  // namespace detail
}  // namespace engine
