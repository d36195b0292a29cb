#include "boot/resource_mgr.h"

namespace AAHelper {

void ResourceMgr::LoadTextAssetAsync(const std::string& name, engine::Object* owner,
                                     std::function<void(const TextAssetView*)> callback) {
  // No asset package is mounted in this build: nothing can be loaded.
  if (callback) callback(nullptr);
}

}  // namespace AAHelper
