#pragma once
// Skeletal-animation data as the runtime needs it headless: the skeleton's
// name, its bones with their setup pose, and its clips by name with their
// durations. Nothing is drawn, so clips carry no keys.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct SkeletonBone {
  std::string name;
  std::string parent;  // "" for the root
  Vector2 position;    // setup pose, in the parent's space
  float rotation = 0;  // degrees
  Vector2 scale{1, 1};
};

struct SkeletonClip {
  std::string name;
  float duration = 0;  // seconds
};

class SkeletonData {
 public:
  SkeletonData(std::string name, std::vector<SkeletonBone> bones, std::vector<SkeletonClip> clips)
      : name_(std::move(name)), bones_(std::move(bones)), clips_(std::move(clips)) {}

  const std::string& Name() const { return name_; }
  const std::vector<SkeletonBone>& Bones() const { return bones_; }
  const std::vector<SkeletonClip>& Clips() const { return clips_; }
  // Null for an unknown name.
  const SkeletonClip* FindClip(std::string_view name) const;

  // The skeleton payload (docs/asset-formats.md). Null with the reason in
  // *error for a payload that does not fit.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string* error);

 private:
  std::string name_;
  std::vector<SkeletonBone> bones_;
  std::vector<SkeletonClip> clips_;
};

}  // namespace engine
