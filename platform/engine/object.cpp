#include "platform/engine/object.h"

#include <atomic>
#include <vector>

#include "platform/engine/engine_log.h"

namespace engine {
namespace {

std::atomic<int64_t> g_nextId{1};

struct Pending {
  Object* object;
  std::shared_ptr<detail::Liveness> life;  // the request is void once the object is gone
};

std::vector<Pending>& DeferredList() {
  static std::vector<Pending> list;
  return list;
}

std::vector<std::unique_ptr<Object>>& Kept() {
  static std::vector<std::unique_ptr<Object>> kept;
  return kept;
}

}  // namespace

Object::Object(std::string name)
    : id_(g_nextId.fetch_add(1)), name_(std::move(name)), life_(std::make_shared<detail::Liveness>()) {}

Object::~Object() { life_->alive = false; }

void Object::DestroyNow() { MarkDestroyed(); }

void DestroyImmediate(Object* object) {
  if (!object || object->IsDestroyed()) return;
  object->DestroyNow();
}

void Destroy(Object* object) {
  if (!object || object->IsDestroyed() || object->destroyPending_) return;
  object->destroyPending_ = true;
  DeferredList().push_back({object, object->life_});
}

namespace detail {

void ThrowDestroyed() {
  throw DestroyedObjectError("the object behind this handle has been destroyed");
}

void KeepUntilFrameEnd(std::unique_ptr<Object> object) { Kept().push_back(std::move(object)); }

void RunDeferredDestroys() {
  auto& list = DeferredList();
  // Destroy requests made by OnDestroy callbacks join this same pass; the
  // bound stops a callback that keeps requesting from hanging the frame.
  constexpr size_t kMaxRounds = 64;
  for (size_t round = 0; round < kMaxRounds && !list.empty(); ++round) {
    std::vector<Pending> batch;
    batch.swap(list);
    for (auto& p : batch) {
      if (!p.life->alive) continue;
      detail::ObjectAccess::Pending(p.object) = false;
      DestroyImmediate(p.object);
    }
  }
  if (!list.empty()) EngineLog::Warning("deferred destroys still pending after the frame's destroy pass");
}

void ReleaseDestroyed() {
  // Destructors of released objects may release others; loop until quiet.
  auto& kept = Kept();
  while (!kept.empty()) {
    std::vector<std::unique_ptr<Object>> batch;
    batch.swap(kept);
    batch.clear();
  }
}

void ClearDeferredDestroys() {
  for (auto& p : DeferredList()) {
    if (p.life->alive) detail::ObjectAccess::Pending(p.object) = false;
  }
  DeferredList().clear();
}

}  // namespace detail
}  // namespace engine
