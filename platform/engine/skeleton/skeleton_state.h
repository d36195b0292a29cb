#pragma once
// The animation state of one skeleton: tracks that each play one clip of the
// skeleton's data, looping or not, at the state's time scale. Only track 0 is
// used by the host, but any track number from 0 up is accepted.
//
// A clip set on a track starts at time 0. Advance(dt) moves every track by
// dt × time scale; a looping track wraps at its clip's duration, a
// non-looping one stops there and stays (complete) until cleared or replaced.
// Nothing is sampled: the pose is the setup pose or "animated".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/skeleton/skeleton_data.h"

namespace engine {

struct SkeletonTrack {
  std::string clip;
  float duration = 0;
  bool loop = false;
  float time = 0;  // within the clip: 0..duration
  int loops = 0;   // whole loops played

  bool IsComplete() const { return !loop && time >= duration; }
};

class SkeletonState {
 public:
  explicit SkeletonState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

  const std::shared_ptr<const SkeletonData>& Data() const { return data_; }

  // Sets `clip` on the track from its start. Throws std::invalid_argument for
  // an empty name, a name the data has no clip of, or a negative track; the
  // track is then unchanged.
  const SkeletonTrack& SetAnimation(int track, const std::string& clip, bool loop);
  // Null when nothing plays on the track.
  const SkeletonTrack* GetCurrent(int track) const;
  // The clip playing on the track; "" when none.
  std::string ClipName(int track = 0) const;
  void ClearTrack(int track);
  void ClearTracks();

  float TimeScale() const { return timeScale_; }
  // Negative or non-finite scales are refused (std::invalid_argument).
  void SetTimeScale(float scale);
  // Moves every track by dt × time scale (dt below 0 counts as 0).
  void Advance(float dt);

  // The pose: setup right after SetToSetupPose (and at the start), animated
  // once a track has advanced.
  bool InSetupPose() const { return setupPose_; }
  void SetToSetupPose() { setupPose_ = true; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::map<int, SkeletonTrack> tracks_;
  float timeScale_ = 1;
  bool setupPose_ = true;
};

}  // namespace engine
