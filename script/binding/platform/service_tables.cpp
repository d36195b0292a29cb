// Tweens (the handle's own members), navigation agents and paths, and the
// package's asset handle.
#include "platform/assets/asset_handle.h"
#include "platform/nav/nav_agent_2d.h"
#include "platform/nav/nav_agent_3d.h"
#include "platform/nav/nav_mesh_2d.h"
#include "platform/nav/nav_path.h"
#include "platform/tween/tween.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {

using engine::Vector2;
using engine::Vector3;

// The tween's own members; each returns the tween so calls chain.
using TweenPtr = std::shared_ptr<tween::Tween>;
// Kill has two wrappers because a function pointer used as a template argument carries no default
// arguments. Both are registered under the same script name, one without an argument and one with
// the flag.
void Kill(tween::Tween& t) { t.Kill(); }
void KillCompleting(tween::Tween& t, bool complete) { t.Kill(complete); }
// shared_from_this joins the ownership the tween already has instead of starting a second count,
// which would delete it twice. The tween must therefore already be held by a shared_ptr; for one
// that is not, the standard library throws std::bad_weak_ptr. The wrappers below that return
// TweenPtr follow the same pattern.
TweenPtr Pause(tween::Tween& t) { return t.Pause().shared_from_this(); }
TweenPtr Play(tween::Tween& t) { return t.Play().shared_from_this(); }
// The callback arrives by value and is moved on, so the std::function and what it captured are not
// copied again here.
TweenPtr OnComplete(tween::Tween& t, std::function<void()> fn) { return t.OnComplete(std::move(fn)).shared_from_this(); }
TweenPtr OnUpdate(tween::Tween& t, std::function<void()> fn) { return t.OnUpdate(std::move(fn)).shared_from_this(); }
TweenPtr SetDelay(tween::Tween& t, float seconds) { return t.SetDelay(seconds).shared_from_this(); }
// The ease travels as a plain number and is handed to the tween as it came.
TweenPtr SetEase(tween::Tween& t, int ease) { return t.SetEase(ease).shared_from_this(); }
TweenPtr SetUpdate(tween::Tween& t, bool ignoreTimeScale) { return t.SetUpdate(ignoreTimeScale).shared_from_this(); }
TweenPtr Restart(tween::Tween& t) { return t.Restart().shared_from_this(); }
TweenPtr PlayBackwards(tween::Tween& t) { return t.PlayBackwards().shared_from_this(); }
TweenPtr PlayForward(tween::Tween& t) { return t.PlayForward().shared_from_this(); }
TweenPtr SetAutoKill(tween::Tween& t, bool on) { return t.SetAutoKill(on).shared_from_this(); }
TweenPtr SetRecyclable(tween::Tween& t, bool on) { return t.SetRecyclable(on).shared_from_this(); }
bool IsBackwards(tween::Tween& t) { return t.IsBackwards(); }
bool IsActive(tween::Tween& t) { return t.IsActive(); }
bool IsPlaying(tween::Tween& t) { return t.IsPlaying(); }
bool IsComplete(tween::Tween& t) { return t.IsComplete(); }
float Duration(tween::Tween& t) { return t.Duration(); }
float Elapsed(tween::Tween& t) { return t.Elapsed(); }

// From here the wrappers serve the 2D agent. They forward to its accessors and keep no state of
// their own.
float Speed(nav::NavAgent2D& a) { return a.Speed(); }
void SetSpeed(nav::NavAgent2D& a, float v) { a.SetSpeed(v); }
bool Stopped(nav::NavAgent2D& a) { return a.IsStopped(); }
void SetStopped(nav::NavAgent2D& a, bool on) { a.SetStopped(on); }
Vector2 Position2(nav::NavAgent2D& a) { return a.Position(); }
// Warp and SetDestination hand the agent's bool back to the script. As property setters they would
// have nowhere to return it, which is why destination is a read-only property with a separate
// method to change it.
bool Warp(nav::NavAgent2D& a, Vector2 p) { return a.Warp(p); }
bool SetDestination(nav::NavAgent2D& a, Vector2 p) { return a.SetDestination(p); }
Vector2 Destination(nav::NavAgent2D& a) { return a.Destination(); }
bool HasPath(nav::NavAgent2D& a) { return a.HasPath(); }
float RemainingDistance(nav::NavAgent2D& a) { return a.RemainingDistance(); }
void ResetPath(nav::NavAgent2D& a) { a.ResetPath(); }
// The path comes in by reference, so the agent works on the script's own path object and the
// script then reads corners and status from it. The 2D and 3D versions need different C++ names
// because an overloaded name cannot be deduced as a template argument; scripts see CalculatePath
// on both agents.
bool CalculatePath2(nav::NavAgent2D& a, Vector2 target, nav::NavPath2D& path) { return a.CalculatePath(target, path); }

bool IsOnMesh(nav::NavAgent3D& a) { return a.IsOnMesh(); }
bool CalculatePath3(nav::NavAgent3D& a, Vector3 target, nav::NavPath& path) { return a.CalculatePath(target, path); }

// Used as the script constructor of the 2D path. The shared_ptr keeps the path alive for as long
// as some holder remains.
std::shared_ptr<nav::NavPath2D> NewPath2() { return std::make_shared<nav::NavPath2D>(); }
// Returns a copy of the corner list: changing the returned list does not change the path, and a
// list taken earlier does not follow a later CalculatePath or Clear. Since each read copies the
// whole list, a loop should fetch it once; testing the length and reading a point on each of 10
// steps would make 20 copies.
std::vector<Vector2> Corners2(nav::NavPath2D& p) { return p.corners; }
// The enum goes out as its underlying number, so renumbering its values would change what scripts
// compare against.
int Status2(nav::NavPath2D& p) { return static_cast<int>(p.status); }
void Clear2(nav::NavPath2D& p) { p.Clear(); }
std::shared_ptr<nav::NavPath> NewPath3() { return std::make_shared<nav::NavPath>(); }
std::vector<Vector3> Corners3(nav::NavPath& p) { return p.corners; }
int Status3(nav::NavPath& p) { return static_cast<int>(p.status); }
void Clear3(nav::NavPath& p) { p.Clear(); }

std::string Address(assets::AssetHandle& h) { return h.Address(); }
bool IsValid(assets::AssetHandle& h) { return h.IsValid(); }
void Release(assets::AssetHandle& h) { h.Release(); }
// A plain pointer, so no ownership passes to the caller here; the handle is what a script keeps
// and later gives up through Release.
engine::Object* AssetOf(assets::AssetHandle& h) { return h.AssetObject(); }

}  // namespace

std::vector<BindingTable> ServiceTables() {
  std::vector<BindingTable> out;
  // Scripts cannot construct a tween; they receive one from elsewhere, such as the tween property
  // of TweenAnimation or a new Sequence, whose table names this one as its base. The settings are
  // methods rather than properties so that a chain like t.SetDelay(1).SetEase(2) works.
  out.push_back(Class<tween::Tween>("Tween", true)
                    .NoCtor()
                    .Method<&Kill>("Kill")
                    .Method<&KillCompleting>("Kill")
                    .Method<&Pause>("Pause")
                    .Method<&Play>("Play")
                    .Method<&OnComplete>("OnComplete")
                    .Method<&OnUpdate>("OnUpdate")
                    .Method<&SetDelay>("SetDelay")
                    .Method<&SetEase>("SetEase")
                    .Method<&SetUpdate>("SetUpdate")
                    .Method<&Restart>("Restart")
                    .Method<&PlayBackwards>("PlayBackwards")
                    .Method<&PlayForward>("PlayForward")
                    .Method<&SetAutoKill>("SetAutoKill")
                    .Method<&SetRecyclable>("SetRecyclable")
                    .Method<&IsBackwards>("IsBackwards")
                    .Method<&IsActive>("IsActive")
                    .Method<&IsPlaying>("IsPlaying")
                    .Method<&IsComplete>("IsComplete")
                    .Method<&Duration>("Duration")
                    .Method<&Elapsed>("Elapsed")
                    .Build());
  // Only speed and isStopped have setters. A script moves the agent through Warp or
  // SetDestination, and drops the current path with ResetPath.
  out.push_back(Class<nav::NavAgent2D>("NavMeshAgent2D", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&Speed, &SetSpeed>("speed")
                    .Property<&Stopped, &SetStopped>("isStopped")
                    .Property<&Position2>("position")
                    .Property<&Destination>("destination")
                    .Property<&HasPath>("hasPath")
                    .Property<&RemainingDistance>("remainingDistance")
                    .Method<&Warp>("Warp")
                    .Method<&SetDestination>("SetDestination")
                    .Method<&ResetPath>("ResetPath")
                    .Method<&CalculatePath2>("CalculatePath")
                    .Build());
  // The 3D agent offers scripts less than the 2D one: the mesh test and the path calculation.
  out.push_back(Class<nav::NavAgent3D>("NavMeshAgent", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&IsOnMesh>("isOnNavMesh")
                    .Method<&CalculatePath3>("CalculatePath")
                    .Build());
  // Unlike the agents, a path can be made by a script, because CalculatePath needs one to be
  // passed in. ClearCorners lets the same object be used again for another query.
  out.push_back(Class<nav::NavPath2D>("NavMeshPath2D", true)
                    .CtorWith<&NewPath2>()
                    .Property<&Corners2>("corners")
                    .Property<&Status2>("status")
                    .Method<&Clear2>("ClearCorners")
                    .Build());
  // The engine's static function is bound directly, without a wrapper, and no instance is
  // involved.
  out.push_back(Class<nav::NavMesh2D>("NavMesh2D", true)
                    .NoCtor()
                    .Static<&nav::NavMesh2D::GetNavMesh2DRandomPos, OutRefs>("GetNavMesh2DRandomPos")
                    .Build());
  // The same script names as the 2D path, but corners holds Vector3 points and the object fits the
  // 3D agent's CalculatePath; the two path types are not interchangeable.
  out.push_back(Class<nav::NavPath>("NavMeshPath", true)
                    .CtorWith<&NewPath3>()
                    .Property<&Corners3>("corners")
                    .Property<&Status3>("status")
                    .Method<&Clear3>("ClearCorners")
                    .Build());
  // The three properties ask the handle afresh on every read, so isValid and asset show its state
  // at that moment and not at the time the script received it.
  out.push_back(Class<assets::AssetHandle>("AssetHandle", true)
                    .NoCtor()
                    .Property<&Address>("address")
                    .Property<&IsValid>("isValid")
                    .Property<&AssetOf>("asset")
                    .Method<&Release>("Release")
                    .Build());
  return out;
}

}  // namespace binding::platform
