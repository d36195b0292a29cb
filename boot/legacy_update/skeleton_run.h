#pragma once
// What the asset-check panel asks of its running character: a skeletal UI
// graphic put into its setup pose, its tracks cleared, and one animation
// looped on a track. The panel moves the character along the bar through its
// UI rectangle.
#include <string>

namespace legacy_update {

class SkeletonRun {
 public:
  virtual ~SkeletonRun() = default;
  virtual void SetToSetupPose() = 0;
  virtual void ClearTracks() = 0;
  virtual void SetAnimation(int track, const std::string& name, bool loop) = 0;
};

}  // namespace legacy_update
