#include "platform/engine/loose_objects.h"

#include <algorithm>
#include <vector>

namespace engine::detail {
namespace {

std::vector<std::unique_ptr<Object>>& Kept() {
  static auto* kept = new std::vector<std::unique_ptr<Object>>();
  return *kept;
}

}  // namespace

Object* KeepLoose(std::unique_ptr<Object> object) {
  Object* raw = object.get();
  Kept().push_back(std::move(object));
  return raw;
}

void ReleaseLoose(const Object* object) {
  auto& kept = Kept();
  auto it = std::find_if(kept.begin(), kept.end(), [object](const auto& p) { return p.get() == object; });
  if (it == kept.end()) return;
  std::unique_ptr<Object> owned = std::move(*it);
  kept.erase(it);
  KeepUntilFrameEnd(std::move(owned));
}

void DestroyLooseObjects() {
  // Destroying one may destroy others (a texture's owner); take a snapshot.
  while (!Kept().empty()) {
    std::vector<Object*> snapshot;
    for (const auto& p : Kept()) snapshot.push_back(p.get());
    for (Object* o : snapshot) DestroyImmediate(o);
    // Objects whose DestroyNow does not release themselves are dropped here.
    Kept().clear();
  }
}

size_t LooseObjectCount() { return Kept().size(); }

}  // namespace engine::detail
