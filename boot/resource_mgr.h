#pragma once
// The script-facing loader: loads assets by name for an owner that keeps them loaded.
#include <functional>
#include <string>

namespace engine { class Object; }

namespace AAHelper {

// A loaded text asset as the loader hands it out.
struct TextAssetView {
  std::string text;
};

class ResourceMgr {
 public:
  // Calls back once, with the asset or null when it could not be loaded.
  static void LoadTextAssetAsync(const std::string& name, engine::Object* owner,
                                 std::function<void(const TextAssetView*)> callback);
};

}  // namespace AAHelper
