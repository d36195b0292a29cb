#pragma once
// Scene loads spread over frames, beside the immediate Scenes::Load.
//
// A load reports its progress in the pre-frame step: it rises evenly to 0.9
// over LoadFrames() frames, the point where the scene is ready. In the next
// frame in which activation is allowed the scene is built (Scenes::Load), the
// progress becomes 1 and the operation is done; completion callbacks run
// then. An unknown scene name ends the load at once with an invalid scene
// (logged). A callback added after completion runs at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"

namespace engine {

class SceneLoadOperation {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return progress_; }
  // While false, the load waits at 0.9.
  bool allowSceneActivation = true;
  const std::string& SceneName() const { return name_; }
  // The loaded scene once done (invalid when the name was unknown).
  Scene GetScene() const { return scene_; }
  void Completed(std::function<void(SceneLoadOperation&)> callback);

 private:
  friend class AsyncSceneLoads;
  std::string name_;
  LoadMode mode_ = LoadMode::Additive;
  int frames_ = 0;
  float progress_ = 0;
  bool done_ = false;
  Scene scene_;
  std::vector<std::function<void(SceneLoadOperation&)>> completed_;
};

class AsyncSceneLoads {
 public:
  static std::shared_ptr<SceneLoadOperation> LoadAsync(std::string name, LoadMode mode = LoadMode::Additive);
  // Frames a load takes to reach 0.9 (at least 1; 3 by default).
  static void SetLoadFrames(int frames);
  static int LoadFrames();
  static size_t Pending();
};

}  // namespace engine
