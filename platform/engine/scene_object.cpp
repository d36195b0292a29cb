/*
 * Builds, edits and tears down the scene tree. Each object is owned by its parent's child list or
 * by the root list, while parent_ points back without owning. Creation and re-parenting both put
 * the owning pointer in place with PlaceUnder, re-parenting after TakeFromParent. Activity changes
 * run through PropagateActive, which settles the flags before it refreshes components. DestroyNow
 * marks the subtree as dying, runs the callbacks and hands the memory to the frame-end release, so
 * pointers collected earlier in the frame stay valid.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>
#include <array>

#include "platform/engine/engine_log.h"
#include "platform/engine/transform.h"

namespace engine {
namespace {

// Heap-held and never freed: no teardown order problems at process exit.
std::vector<std::unique_ptr<SceneObject>>& RootList() {
  static auto* roots = new std::vector<std::unique_ptr<SceneObject>>();
  return *roots;
}

int g_newRootSceneId = 0;

constexpr std::array<const char*, LayerNames::kCount> kDefaultLayerNames = {
    "Default", "", "", "", "", "UI", "", "", "", "", "", "", "", "", "", "",
    "",        "", "", "", "", "",   "", "", "", "", "", "", "", "", "", ""};

// Filled from the defaults on first use and, like the root list, never freed, so names stay
// readable during process exit.
std::array<std::string, LayerNames::kCount>& LayerTable() {
  static auto* table = [] {
    auto* t = new std::array<std::string, LayerNames::kCount>();
    for (int i = 0; i < LayerNames::kCount; ++i) (*t)[i] = kDefaultLayerNames[i];
    return t;
  }();
  return *table;
}

// A throwing listener is logged and swallowed, so DestroyNow still runs the remaining listeners
// and reaches the release of the subtree.
void CallListener(const std::function<void()>& listener) {
  try {
    listener();
  } catch (const std::exception& e) {
    EngineLog::Exception(e);
  } catch (...) {
    EngineLog::ExceptionText("unknown exception in a destroy listener");
  }
}

}  // namespace

// ---- layer names ----

const std::string& LayerNames::Name(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= kCount) return empty;
  return LayerTable()[layer];
}

int LayerNames::IndexOf(std::string_view name) {
  // Unnamed layers hold an empty string, so without this test an empty name would match the first
  // of them, layer 1 in the default table.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    // When two layers share a name, the lower index wins.
    if (LayerTable()[i] == name) return i;
  }
  return -1;
}

void LayerNames::Set(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    EngineLog::Error("layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  LayerTable()[layer] = std::move(name);
}

uint32_t LayerNames::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) {
    int i = IndexOf(n);
    // With the default names, "Default" and "UI" give 1 | 32 = 33. The unsigned 1 keeps the shift
    // well defined for layer 31.
    if (i >= 0) mask |= 1u << i;
  }
  return mask;
}

void LayerNames::Reset() {
  for (int i = 0; i < kCount; ++i) LayerTable()[i] = kDefaultLayerNames[i];
}

// ---- creation ----

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

SceneObject::~SceneObject() {
  // Own components first, as member destruction would; then the subtree one
  // object at a time, so a deep chain is freed without deep recursion.
  components_.clear();
  std::vector<std::unique_ptr<SceneObject>> pending = std::move(children_);
  while (!pending.empty()) {
    // The children move to pending before o is freed at the end of this pass, so its own
    // destructor finds nothing left to descend into.
    std::unique_ptr<SceneObject> o = std::move(pending.back());
    pending.pop_back();
    o->components_.clear();
    for (auto& c : o->children_) pending.push_back(std::move(c));
    o->children_.clear();
  }
}

SceneObject* SceneObject::CreateWith(std::string name, SceneObject* parent,
                                     std::unique_ptr<engine::Transform> transform) {
  if (parent && (parent->IsDestroyed() || parent->dying_)) {
    EngineLog::Error("scene object \"" + name + "\" made a root: its parent \"" + parent->Name() +
                     "\" is being destroyed");
    parent = nullptr;
  }
  std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
  SceneObject* self = owned.get();
  // Set before Attach, whose callbacks depend on it. Under an inactive parent the new object
  // starts inactive in the hierarchy although its own flag is true.
  self->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  self->sceneId_ = parent ? parent->SceneId() : g_newRootSceneId;
  self->PlaceUnder(parent, std::move(owned));
  // Set before Attach so that callbacks can already reach the transform. The component list is
  // still empty here, which makes the transform the first entry.
  self->transform_ = transform.get();
  self->Attach(std::move(transform));
  return self;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  if (dying_ || IsDestroyed()) {
    EngineLog::Error("can't add a component to scene object \"" + Name() + "\": it is being destroyed");
    return nullptr;
  }
  Component* raw = component.get();
  // Owner and list entry are in place before Refresh, because the callbacks it runs may look up or
  // add components on this object.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  raw->Refresh();
  return raw;
}

void SceneObject::Detach(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it == components_.end()) return;
  // The pointer is moved out first, so erasing the slot frees nothing and component snapshots
  // taken by a running loop stay valid.
  detail::KeepUntilFrameEnd(std::move(*it));
  components_.erase(it);
}

std::vector<Component*> SceneObject::Components() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_) {
    // Destroyed components can still sit in the list. ComponentCount and ComponentAt include them,
    // so their indices need not match this result.
    if (!c->IsDestroyed()) out.push_back(c.get());
  }
  return out;
}

Component* SceneObject::ComponentAt(int index) const {
  if (index < 0 || index >= ComponentCount()) return nullptr;
  return components_[index].get();
}

// ---- tag, layer, activity ----

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerNames::kCount) {
    EngineLog::Error("layer " + std::to_string(layer) + " is outside 0..31 (scene object \"" + Name() +
                     "\")");
    return;
  }
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A destroyed object records its own flag but triggers no callbacks.
  if (IsDestroyed()) return;
  PropagateActive();
}

void SceneObject::PropagateActive() {
  std::vector<SceneObject*> changed;
  // Parents are visited before their children, so each parent's flag is
  // already the new one when a child reads it.
  WalkSubtree([&](SceneObject* o) {
    const bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
    // Switching off A with an active child B gives false for A, then true && false = false for B,
    // so both are listed. If B was already off, its effective flag stays false and it gets no
    // refresh.
    const bool effective = o->activeSelf_ && parentActive;
    if (effective != o->activeInHierarchy_) {
      o->activeInHierarchy_ = effective;
      changed.push_back(o);
    }
    return WalkStep::Continue;
  });
  // Callbacks may change the tree; every pointer here stays valid until the
  // frame ends, and Refresh only acts on the state as it is now.
  for (SceneObject* o : changed) {
    if (o->IsDestroyed()) continue;
    // Copied because a callback may add or detach components while the loop runs.
    std::vector<Component*> snapshot;
    for (auto& c : o->components_) snapshot.push_back(c.get());
    for (Component* c : snapshot) {
      c->Refresh();
      // The flag is read again after Refresh, since a callback may have reactivated the object;
      // its routines then keep running.
      if (!o->activeInHierarchy_ && c->routineCount_ > 0) detail::StopRoutinesOf(c);
    }
  }
}

// ---- hierarchy ----

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

std::vector<SceneObject*> SceneObject::Children() const {
  std::vector<SceneObject*> out;
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

int SceneObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : RootList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  // Reached once the object has left its list, as after DestroyNow; SetSiblingIndex then does
  // nothing.
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : RootList();
  int from = SiblingIndex();
  if (from < 0) return;
  // The list holds at least this object, so the upper bound is never below 0, as clamp requires.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < to) {
    // Moving A from 0 to 2 in A B C D rotates the first three entries left by one and gives B C A
    // D.
    std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
  } else if (from > to) {
    // Moving D from 3 to 1 in A B C D rotates the last three entries and gives A D B C.
    std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
  }
}

void SceneObject::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : RootList();
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// Precondition: the object is still in its parent's list or the root list. parent_ is cleared last
// because it selects that list.
std::unique_ptr<SceneObject> SceneObject::TakeFromParent() {
  auto& list = parent_ ? parent_->children_ : RootList();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

// Appends, so the object becomes the last sibling. Scene id, active flags and transform are left
// to the caller.
void SceneObject::PlaceUnder(SceneObject* parent, std::unique_ptr<SceneObject> self) {
  parent_ = parent;
  (parent ? parent->children_ : RootList()).push_back(std::move(self));
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  if (!ancestor) return false;
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (IsDestroyed() || dying_) {
    EngineLog::Error("scene object \"" + Name() + "\" is being destroyed and can't be re-parented");
    return false;
  }
  // Setting the current parent again succeeds without moving the object, so its sibling index is
  // kept.
  if (parent == parent_) return true;
  if (parent) {
    if (parent->IsDestroyed() || parent->dying_) {
      EngineLog::Error("scene object \"" + Name() + "\" can't move under \"" + parent->Name() +
                       "\": it is being destroyed");
      return false;
    }
    if (parent->IsChildOf(this)) {
      EngineLog::Error("scene object \"" + Name() + "\" can't move under \"" + parent->Name() +
                       "\": that is itself or one of its descendants");
      return false;
    }
  }
  // World values depend on the chain of parents, so they are read before the link is cut.
  Vector3 position = transform_->Position();
  Quaternion rotation = transform_->Rotation();
  Vector3 scale = transform_->LossyScale();
  // A child's own sceneId_ may be out of date, since MoveToScene changes only the root's. The id
  // therefore comes from the old root while it can still be reached.
  int scene = SceneId();
  auto self = TakeFromParent();
  PlaceUnder(parent, std::move(self));
  sceneId_ = parent ? parent->SceneId() : scene;
  if (keepWorld) {
    transform_->SetPosition(position);
    transform_->SetRotation(rotation);
    Vector3 parentScale = parent ? parent->transform_->LossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 gives 0
    // instead of infinity or NaN.
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    transform_->SetLocalScale(
        {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
  }
  // Runs after the transform is settled, so enable and disable callbacks see the final pose.
  PropagateActive();
  return true;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (!c->IsDestroyed() && c->Name() == name) return c.get();
  }
  return nullptr;
}

SceneObject* SceneObject::FindByPath(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty()) continue;  // "a//b" and a leading or trailing slash
    at = at->FindChild(step);
    if (!at) return nullptr;
  }
  // An empty path, or one made only of slashes, never leaves this object and counts as not found.
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

// ---- scenes ----

int SceneObject::SceneId() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->sceneId_;
}

void SceneObject::MoveToScene(int sceneId) {
  if (parent_) {
    EngineLog::Error("scene object \"" + Name() + "\" is not a root; only roots move between scenes");
    return;
  }
  // Descendants need no update, because SceneId reads the id from the root.
  sceneId_ = sceneId;
}

int SceneObject::NewRootSceneId() { return g_newRootSceneId; }
void SceneObject::SetNewRootSceneId(int sceneId) { g_newRootSceneId = sceneId; }

// Returns a copy, so a caller can create or remove roots while going through it.
std::vector<SceneObject*> SceneObject::Roots() {
  std::vector<SceneObject*> out;
  for (const auto& r : RootList()) out.push_back(r.get());
  return out;
}

// ---- destruction ----

int SceneObject::AddDestroyListener(std::function<void()> listener) {
  int id = nextListenerId_++;
  destroyListeners_.emplace_back(id, std::move(listener));
  return id;
}

void SceneObject::RemoveDestroyListener(int id) {
  // An unknown id is ignored. Once DestroyNow has taken the list to run it, removal no longer
  // stops a listener.
  std::erase_if(destroyListeners_, [id](const auto& l) { return l.first == id; });
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
  WalkSubtree([&](SceneObject* o) {
    out.push_back(o);
    return WalkStep::Continue;
  });
}

void SceneObject::DestroyNow() {
  // Stops re-entry when a callback destroys an object of a subtree that is already going down.
  if (dying_) return;
  std::vector<SceneObject*> preOrder;
  CollectSubtree(preOrder);
  // Marked before any callback runs, so the subtree can't gain objects or components that the
  // passes below would miss.
  for (SceneObject* o : preOrder) o->dying_ = true;

  auto snapshot = [](SceneObject* o) {
    std::vector<Component*> out;
    for (auto& c : o->components_) out.push_back(c.get());
    return out;
  };
  for (SceneObject* o : preOrder) {
    for (Component* c : snapshot(o)) c->Refresh();
  }
  // A separate pass, so every OnDisable in the subtree has run before the first routine is
  // stopped.
  for (SceneObject* o : preOrder) {
    for (Component* c : snapshot(o)) detail::StopRoutinesOf(c);
  }

  // Children before their parent, in order: the reverse of a walk that takes
  // each object before its children in reverse order.
  std::vector<SceneObject*> postOrder;
  std::vector<SceneObject*> pending{this};
  while (!pending.empty()) {
    SceneObject* o = pending.back();
    pending.pop_back();
    postOrder.push_back(o);
    // For P with children A and B the walk takes P, B, A; reversed, that is A, B, P.
    for (auto& c : o->children_) pending.push_back(c.get());
  }
  std::reverse(postOrder.begin(), postOrder.end());
  for (SceneObject* o : postOrder) {
    auto components = snapshot(o);
    for (Component* c : components) {
      c->dying_ = true;
      if (c->created_ && !c->IsDestroyed()) c->Call(&Component::OnDestroy);
    }
    // Taken out before the calls, so a listener can add or remove listeners without disturbing the
    // loop. Ones added now are not run.
    auto listeners = std::move(o->destroyListeners_);
    o->destroyListeners_.clear();
    for (auto& l : listeners) CallListener(l.second);
    // Marked only after the listeners, which can therefore still find the components.
    for (Component* c : components) {
      if (!c->IsDestroyed()) c->MarkDestroyed();
    }
    o->MarkDestroyed();
  }
  // Only the top object is unlinked; its descendants stay in their parents' lists and are released
  // along with it.
  detail::KeepUntilFrameEnd(TakeFromParent());
}

}  // namespace engine
