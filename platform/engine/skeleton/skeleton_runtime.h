#pragma once
// What a skeleton component and a UI skeleton graphic share: the skeleton
// data they show, the animation state made from it (absent while there is no
// data), a time scale of their own, the last visibility notice, and a log of
// the calls that changed them (tests read it).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/skeleton/skeleton_state.h"

namespace engine {

class SkeletonRuntime {
 public:
  const std::shared_ptr<const SkeletonData>& Data() const { return data_; }
  // A new state for new data (none for null); the same data keeps its state.
  void SetData(std::shared_ptr<const SkeletonData> data);
  // Null while there is no data.
  SkeletonState* State() const { return state_.get(); }
  const std::shared_ptr<SkeletonState>& SharedState() const { return state_; }

  // Clears every track and returns to the setup pose; nothing without a state.
  void ClearState();
  // Track 0's clip, "" when none (or no state).
  std::string AnimationName() const;
  // Track 0's loop flag; false when nothing plays.
  bool Loop() const;
  // Plays `clip` on track 0. Throws std::logic_error without a state and
  // std::invalid_argument for an unknown or empty name (see SkeletonState).
  void SetAnimation(const std::string& clip, bool loop);
  // The clip's duration in seconds; -1 for a clip the data lacks.
  float ClipDuration(const std::string& clip) const;
  std::vector<std::string> ClipNames() const;

  // Multiplies the state's own time scale when advancing.
  float timeScale = 1;
  // Moves the state by dt × timeScale; nothing without a state.
  void Advance(float dt);

  // The last notice; true until the first invisible one.
  bool IsVisible() const { return visible_; }
  void OnBecameVisible();
  void OnBecameInvisible();

  const std::vector<std::string>& CallLog() const { return log_; }
  void ClearCallLog() { log_.clear(); }

  // A copy in the same condition: same data, an equal but separate state.
  void CopyFrom(const SkeletonRuntime& other);

 private:
  void Record(std::string entry) { log_.push_back(std::move(entry)); }

  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<SkeletonState> state_;
  bool visible_ = true;
  std::vector<std::string> log_;
};

}  // namespace engine
