// Sequences, the editor tween component, and the library's entry points
// for scripts (a new sequence, kill by target). The tween's own members are
// in service_tables.cpp.
#include "platform/engine/scene_object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_manager.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {

using tween::Sequence;
using tween::TweenAnimation;
using SequencePtr = std::shared_ptr<Sequence>;
using TweenPtr = std::shared_ptr<tween::Tween>;

// An empty type that gives the library-wide functions a class to be registered on. Its table has
// static entries alone and no constructor, so it needs no data.
struct TweensApi {};

// shared_from_this yields a pointer to the base tween, so it is cast back to Sequence. The cast
// has no run-time check and needs none, as the argument is already a Sequence; the result shares
// the existing ownership.
SequencePtr Self(Sequence& s) { return std::static_pointer_cast<Sequence>(s.shared_from_this()); }
// Returning a SequencePtr keeps the chain on the sequence: in s.Append(a).Join(b), a plain tween
// returned from Append would have no Join. The other building calls below go through Self for the
// same reason.
SequencePtr Append(Sequence& s, TweenPtr t) { return Self(s.Append(t)); }
SequencePtr Join(Sequence& s, TweenPtr t) { return Self(s.Join(t)); }
SequencePtr AppendCallback(Sequence& s, std::function<void()> fn) { return Self(s.AppendCallback(std::move(fn))); }
SequencePtr AppendInterval(Sequence& s, float seconds) { return Self(s.AppendInterval(seconds)); }
int ItemCount(Sequence& s) { return static_cast<int>(s.ItemCount()); }

SequencePtr NewSequence() { return Sequence::Create(); }
// The two Kill forms again need a wrapper each. The manager's int result is passed back unchanged.
int KillTarget(engine::Object* target) { return tween::TweenManager::KillTarget(target); }
int KillTargetCompleting(engine::Object* target, bool complete) {
  return tween::TweenManager::KillTarget(target, complete);
}
int ActiveCount() { return static_cast<int>(tween::TweenManager::ActiveCount()); }

engine::SceneObject* Target(TweenAnimation& a) { return a.target.Get(); }
// Takes a plain pointer into the component's object handle; Target reads it back through Get().
void SetTarget(TweenAnimation& a, engine::SceneObject* o) { a.target = o; }
int Kind(TweenAnimation& a) { return static_cast<int>(a.kind); }
void SetKind(TweenAnimation& a, int k) { a.kind = static_cast<tween::TweenKind>(k); }
engine::Vector3 EndValue(TweenAnimation& a) { return a.endValue; }
void SetEndValue(TweenAnimation& a, engine::Vector3 v) { a.endValue = v; }
float Duration(TweenAnimation& a) { return a.duration; }
void SetDuration(TweenAnimation& a, float v) { a.duration = v; }
int EaseOf(TweenAnimation& a) { return a.ease; }
void SetEaseOf(TweenAnimation& a, int e) { a.ease = e; }
void Play(TweenAnimation& a) { a.Play(); }
void Pause(TweenAnimation& a) { a.Pause(); }
void Restart(TweenAnimation& a) { a.Restart(); }
// A second Restart entry with the flag given explicitly; the one above leaves the choice to the
// component's default.
void RestartFromHere(TweenAnimation& a, bool fromHere) { a.Restart(fromHere); }
// Hands out the component's tween as a shared pointer, so a script can use the members of the
// Tween table on it.
TweenPtr Handle(TweenAnimation& a) { return a.Handle(); }

}  // namespace

std::vector<BindingTable> TweenTables() {
  std::vector<BindingTable> out;
  // Naming Tween as the base gives sequences Kill, Pause, SetDelay and the rest from
  // service_tables.cpp. Those inherited calls return a TweenPtr, while the ones registered here
  // return a SequencePtr.
  out.push_back(Class<Sequence>("Sequence", true)
                    .Base<tween::Tween>()
                    .NoCtor()
                    .Method<&Append>("Append")
                    .Method<&Join>("Join")
                    .Method<&AppendCallback>("AppendCallback")
                    .Method<&AppendInterval>("AppendInterval")
                    .Property<&ItemCount>("itemCount")
                    .Build());
  // Scripts call these on the class itself, for example Tweens.NewSequence(), which is the way
  // this table offers to start a sequence. activeCount is computed by the manager on each read.
  out.push_back(Class<TweensApi>("Tweens", true)
                    .NoCtor()
                    .Static<&NewSequence>("NewSequence")
                    .Static<&KillTarget>("Kill")
                    .Static<&KillTargetCompleting>("Kill")
                    .StaticProperty<&ActiveCount>("activeCount")
                    .Build());
  // Play, Pause and Restart on the component return nothing, so they do not chain as the Tween
  // methods of the same names do. The fields are plain data: their setters store a value and do
  // not touch a tween that already exists.
  out.push_back(Class<TweenAnimation>("TweenAnimation", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&Target, &SetTarget>("target")
                    .Property<&Kind, &SetKind>("kind")
                    .Property<&EndValue, &SetEndValue>("endValue")
                    .Property<&Duration, &SetDuration>("duration")
                    .Property<&EaseOf, &SetEaseOf>("ease")
                    .Property<&Handle>("tween")
                    .Method<&Play>("Play")
                    .Method<&Pause>("Pause")
                    .Method<&Restart>("Restart")
                    .Method<&RestartFromHere>("Restart")
                    .Build());
  return out;
}

}  // namespace binding::platform
