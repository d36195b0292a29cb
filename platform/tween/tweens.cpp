/*
 * Builds the library's ready-made tweens. A factory checks its arguments, makes a tween object,
 * ties it to a target where there is one and hands it to the manager, which ticks it from the next
 * tick on. Begin reads the start value, and each later step writes a value for the eased factor.
 * Floats and transform vectors keep their values in the stepping record, where the per-frame pass
 * writes them directly; the other tweens go through the virtual Apply and stored functions.
 */
#include "platform/tween/tweens.h"

#include <cmath>
#include <utility>

#include "platform/tween/step_kinds.h"
#include "platform/tween/tween_manager.h"

namespace tween {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// A tween between two values of T, read by `get` at the start and written by `set`.
template <class T>
class ValueTween final : public Tween {
 public:
  using Mix = T (*)(const ValueTween&, const T&, const T&, float);
  ValueTween(float duration, std::function<T()> get, std::function<void(const T&)> set, T to, Mix mix)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to), mix_(mix) {}

  // The mix functions are not members, so they reach the tween's snapping through this.
  float SnapValue(float v) const { return Snap(v); }

 protected:
  // Read on beginning rather than at construction, so a change made to the property in between is
  // picked up.
  void Begin() override { from_ = get_(); }
  void Apply(float f) override { set_(mix_(*this, from_, to_, f)); }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  T from_{};
  T to_;
  Mix mix_;
};

// A float from a start (given, or read by `get` when it begins) to an end,
// written by the caller's setter. The setter and both ends are inline in the
// stepping record (step_kinds.h); the getter, read once, stays on the object.
class FloatTween final : public Tween {
 public:
  FloatTween(float duration, float from, std::function<float()> get, std::function<void(float)> set, float to)
      : Tween(duration), get_(std::move(get)) {
    // With a getter, `from` is only a placeholder until Begin replaces it.
    InlineValues<FloatValues>(StepKind::Float, FloatValues{std::move(set), from, to});
  }
  // The record holds raw bytes and does not know their type, so the values, setter included, must
  // be destroyed here, before the base destructor runs.
  ~FloatTween() override { Inline<FloatValues>().~FloatValues(); }

 protected:
  void Begin() override {
    // Without a getter the start given to the constructor stands.
    if (get_) Inline<FloatValues>().from = get_();
  }
  // The pass uses the same writer for this kind without calling Apply, so both routes give the
  // same result.
  void Apply(float f) override { WriteFloat(StepState(), f); }

 private:
  std::function<float()> get_;
};

TweenHandle MakeFloat(float duration, float from, std::function<float()> get, std::function<void(float)> set,
                      float to) {
  // The checks come before the tween is made, so a rejected number leaves nothing in the manager's
  // list.
  RequireFinite(duration, "duration");
  RequireFinite(from, "value");
  RequireFinite(to, "value");
  return TweenManager::Add(std::make_shared<FloatTween>(duration, from, std::move(get), std::move(set), to));
}

// A vector property of a transform, read and written directly (the most
// common tweens: no function objects between the tick and the transform).
class TransformTween final : public Tween {
 public:
  TransformTween(float duration, engine::Transform* t, TransformProperty property, Vector3 to) : Tween(duration) {
    InlineValues<TransformValues>(StepKind::Transform,
                                  TransformValues{engine::Ref<engine::Transform>(t), Vector3{}, to, property});
  }
  ~TransformTween() override { Inline<TransformValues>().~TransformValues(); }

 protected:
  void Begin() override {
    TransformValues& v = Inline<TransformValues>();
    engine::Transform* t = v.transform.Get();
    // With the transform gone there is nothing to read, and `from` stays at zero.
    if (!t) return;
    switch (v.property) {
      case TransformProperty::Position: v.from = t->Position(); break;
      case TransformProperty::LocalPosition: v.from = t->LocalPosition(); break;
      case TransformProperty::LocalScale: v.from = t->LocalScale(); break;
    }
  }
  void Apply(float f) override { WriteTransform(StepState(), f); }
};

// One overload for each value type, so that Make can check its end value without knowing what T
// is.
void RequireFiniteValue(float v) { RequireFinite(v, "value"); }
void RequireFiniteValue(const Vector2& v) {
  for (float c : {v.x, v.y}) RequireFinite(c, "value");
}
void RequireFiniteValue(const Vector3& v) {
  for (float c : {v.x, v.y, v.z}) RequireFinite(c, "value");
}
void RequireFiniteValue(const Quaternion& v) {
  for (float c : {v.x, v.y, v.z, v.w}) RequireFinite(c, "value");
}

// Shared by the tweens that mix two values. A null target is left unset: the tween is then tied to
// no object's life, and KillTarget does not find it by one.
template <class T>
TweenHandle Make(float duration, std::function<T()> get, std::function<void(const T&)> set, T to,
                 typename ValueTween<T>::Mix mix, engine::Object* target) {
  RequireFinite(duration, "duration");
  RequireFiniteValue(to);
  auto t = std::make_shared<ValueTween<T>>(duration, std::move(get), std::move(set), to, std::move(mix));
  if (target) t->SetTarget(target);
  return TweenManager::Add(t);
}

// The factor is not clamped, so an ease that overshoots goes past the end: from 10 to 20, a factor
// of 1.1 gives 21.
float MixFloat(const ValueTween<float>& t, const float& a, const float& b, float f) {
  return t.SnapValue(a + (b - a) * f);
}


Vector2 MixVector2(const ValueTween<Vector2>& t, const Vector2& a, const Vector2& b, float f) {
  return {t.SnapValue(a.x + (b.x - a.x) * f), t.SnapValue(a.y + (b.y - a.y) * f)};
}

// The signed turn between two angles, at most 180 degrees either way. fmod keeps the sign of the
// difference and drops whole turns, then one correction is enough: 350 to 10 gives -340, then 20;
// 10 to 350 gives 340, then -20. A difference of exactly 180 or -180 is kept as it is.
float ShortDelta(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Along a path from the position read at the start through the waypoints.
class PathTween final : public Tween {
 public:
  PathTween(float duration, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
            std::vector<Vector3> waypoints, PathType type, int resolution)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)),
        type_(type), resolution_(resolution) {}

 protected:
  void Begin() override {
    // The current position becomes the first point, so callers pass only the points after it.
    std::vector<Vector3> points{get_()};
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    path_ = std::make_unique<tween::Path>(std::move(points), type_, resolution_);
  }
  void Apply(float f) override {
    // There is no path before Begin, so an earlier Apply writes nothing.
    if (path_) set_(path_->At(f));
  }

 private:
  std::function<Vector3()> get_;
  std::function<void(const Vector3&)> set_;
  std::vector<Vector3> waypoints_;
  PathType type_;
  int resolution_;
  std::unique_ptr<tween::Path> path_;
};

// Turns away null and destroyed objects alike, before a factory stores a reference to them.
template <class T>
T* Require(T* p) {
  if (!p || p->IsDestroyed()) engine::detail::ThrowDestroyed();
  return p;
}

}  // namespace

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  float dot = Quaternion::Dot(a, b);
  // A quaternion and its negation are the same rotation. Negating one end when the dot product is
  // negative makes the blend take the shorter arc.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa, wb;
  // Nearly equal rotations make sinTheta close to zero, so the division below would be unstable.
  // Plain linear weights are close enough there, and acos is kept from a dot product that rounding
  // has pushed above 1.
  if (dot > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    const float theta = std::acos(dot);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  // Linear weights give a result slightly shorter than unit length, so it is normalized before use
  // as a rotation.
  return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).Normalized();
}

TweenHandle Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
  return MakeFloat(duration, from, nullptr, std::move(setter), to);
}

// The start of 0 passed on is replaced by the getter's value when the tween begins. An empty
// getter counts as one returning 0.
TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  if (!getter) getter = [] { return 0.0f; };
  return MakeFloat(duration, 0, std::move(getter), std::move(setter), to);
}

// Runs as a float tween and rounds on each write, so the setter may get the same integer many
// times in a row. From 0 to 10, a factor of 0.33 gives 3.3 and passes 3. An empty setter is
// accepted and nothing is written.
TweenHandle Tweens::Int(int from, int to, float duration, std::function<void(int)> setter) {
  return Make<float>(
      duration, [from] { return static_cast<float>(from); },
      [setter](const float& v) { if (setter) setter(static_cast<int>(std::nearbyint(v))); },
      static_cast<float>(to), MixFloat, nullptr);
}

static TweenHandle MakeTransformTween(engine::Transform* t, TransformProperty property, Vector3 to, float duration) {
  Require(t);
  RequireFinite(duration, "duration");
  RequireFiniteValue(to);
  auto h = std::make_shared<TransformTween>(duration, t, property, to);
  // As the target, a destroyed transform ends the tween at its next tick, and KillTarget can find
  // the tween by it.
  h->SetTarget(t);
  return TweenManager::Add(h);
}

TweenHandle Tweens::Move(engine::Transform* t, Vector3 to, float duration, bool snapping) {
  auto h = MakeTransformTween(t, TransformProperty::Position, to, duration);
  // Setting this after the tween is listed is still in time, as the first tick comes later.
  h->SetSnapping(snapping);
  return h;
}

TweenHandle Tweens::LocalMove(engine::Transform* t, Vector3 to, float duration, bool snapping) {
  auto h = MakeTransformTween(t, TransformProperty::LocalPosition, to, duration);
  h->SetSnapping(snapping);
  return h;
}

TweenHandle Tweens::Scale(engine::Transform* t, Vector3 to, float duration) {
  return MakeTransformTween(t, TransformProperty::LocalScale, to, duration);
}

TweenHandle Tweens::Rotate(engine::Transform* t, Vector3 eulerTo, float duration, RotateMode mode) {
  Require(t);
  engine::Ref<engine::Transform> ref(t);
  // The start is the world angles; the end is moved next to it the short way (Fast).
  ValueTween<Vector3>::Mix mix = [](const ValueTween<Vector3>&, const Vector3& a, const Vector3& b, float f) {
    // The end written may lie outside the usual range: from 350 to 10 the tween finishes at 370,
    // which is the same angle.
    return a + Vector3(ShortDelta(a.x, b.x), ShortDelta(a.y, b.y), ShortDelta(a.z, b.z)) * f;
  };
  // Here the plain difference counts, so 0 to 720 makes two full turns, where the short way would
  // not move at all.
  if (mode == RotateMode::FastBeyond360) {
    mix = [](const ValueTween<Vector3>&, const Vector3& a, const Vector3& b, float f) { return a + (b - a) * f; };
  }
  // The functions use `ref` without a check. They rely on `t` also being the target, which a tick
  // tests before it writes.
  return Make<Vector3>(duration, [ref] { return ref->EulerAngles(); },
                       [ref](const Vector3& v) { ref->SetEulerAngles(v); }, eulerTo, mix, t);
}

// Blends the orientation as a whole along one arc, where Rotate moves three angles separately.
TweenHandle Tweens::RotateQuaternion(engine::Transform* t, Quaternion to, float duration) {
  Require(t);
  engine::Ref<engine::Transform> ref(t);
  ValueTween<Quaternion>::Mix mix = [](const ValueTween<Quaternion>&, const Quaternion& a, const Quaternion& b,
                                       float f) { return Slerp(a, b, f); };
  return Make<Quaternion>(duration, [ref] { return ref->Rotation(); },
                          [ref](const Quaternion& q) { ref->SetRotation(q); }, to, mix, t);
}

// The target is the rect itself, so KillTarget must be given the rect to find this tween. Snapping
// applies to x and y separately.
TweenHandle Tweens::AnchorMove(engine::UIRect* rect, Vector2 to, float duration, bool snapping) {
  Require(rect);
  engine::Ref<engine::UIRect> ref(rect);
  auto h = Make<Vector2>(duration, [ref] { return ref->AnchoredPosition(); },
                         [ref](const Vector2& v) { ref->SetAnchoredPosition(v); }, to, MixVector2, rect);
  h->SetSnapping(snapping);
  return h;
}

}  // namespace tween

namespace tween {
namespace {

TweenHandle MakePath(engine::Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                     int resolution, bool local) {
  Require(t);
  RequireFinite(duration, "duration");
  for (const Vector3& p : waypoints) RequireFiniteValue(p);
  engine::Ref<engine::Transform> ref(t);
  // The getter and the setter share `local`, so the start is read in the same space that the path
  // is written in.
  std::function<Vector3()> get = [ref, local] { return local ? ref->LocalPosition() : ref->Position(); };
  std::function<void(const Vector3&)> set = [ref, local](const Vector3& v) {
    if (local) {
      ref->SetLocalPosition(v);
    } else {
      ref->SetPosition(v);
    }
  };
  // Made directly rather than through Make, because a path is built from a list of points and does
  // not mix two values.
  auto h = std::make_shared<PathTween>(duration, std::move(get), std::move(set), std::move(waypoints), type,
                                       resolution);
  h->SetTarget(t);
  return TweenManager::Add(h);
}

}  // namespace

TweenHandle Tweens::Path(engine::Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                         int resolution) {
  // False selects world positions, so the waypoints are world points.
  return MakePath(t, std::move(waypoints), duration, type, resolution, false);
}

TweenHandle Tweens::LocalPath(engine::Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                              int resolution) {
  // True selects local positions, so the waypoints are relative to the parent and the path moves
  // along with it.
  return MakePath(t, std::move(waypoints), duration, type, resolution, true);
}

}  // namespace tween
