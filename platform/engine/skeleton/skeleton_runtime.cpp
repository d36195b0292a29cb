/*
 * Forwards playback calls to a SkeletonState that lives and dies with the skeleton data, and logs
 * the changes callers ask for. SetData has to supply data before SetAnimation can work; without a
 * state the queries give empty answers and Advance does nothing.
 */
#include "platform/engine/skeleton/skeleton_runtime.h"

#include <stdexcept>

namespace engine {

void SkeletonRuntime::SetData(std::shared_ptr<const SkeletonData> data) {
  if (data == data_) return;
  // data_ is replaced first because the new state is built from it. The old state's tracks and
  // time scale do not carry over.
  data_ = std::move(data);
  state_ = data_ ? std::make_shared<SkeletonState>(data_) : nullptr;
  Record("SetData " + (data_ ? data_->Name() : std::string("none")));
}

void SkeletonRuntime::ClearState() {
  if (!state_) return;
  state_->ClearTracks();
  state_->SetToSetupPose();
  Record("ClearState");
}

std::string SkeletonRuntime::AnimationName() const { return state_ ? state_->ClipName(0) : std::string(); }

bool SkeletonRuntime::Loop() const {
  const SkeletonTrack* track = state_ ? state_->GetCurrent(0) : nullptr;
  return track && track->loop;
}

void SkeletonRuntime::SetAnimation(const std::string& clip, bool loop) {
  if (!state_) throw std::logic_error("the skeleton has no data, so no clip \"" + clip + "\" can play");
  // This throws for an unknown clip before the log line below, so the log holds successful plays
  // only.
  state_->SetAnimation(0, clip, loop);
  Record("SetAnimation " + clip + (loop ? " loop" : " once"));
}

float SkeletonRuntime::ClipDuration(const std::string& clip) const {
  const SkeletonClip* found = data_ ? data_->FindClip(clip) : nullptr;
  return found ? found->duration : -1.0f;
}

std::vector<std::string> SkeletonRuntime::ClipNames() const {
  std::vector<std::string> names;
  if (data_)
    for (const SkeletonClip& clip : data_->Clips()) names.push_back(clip.name);
  return names;
}

void SkeletonRuntime::Advance(float dt) {
  // With dt 0.1, timeScale 2 and a state scale of 0.5, tracks move by 0.1 s.
  if (state_) state_->Advance(dt * timeScale);
}

void SkeletonRuntime::OnBecameVisible() {
  visible_ = true;
  Record("Visible");
}

void SkeletonRuntime::OnBecameInvisible() {
  visible_ = false;
  Record("Invisible");
}

void SkeletonRuntime::CopyFrom(const SkeletonRuntime& other) {
  data_ = other.data_;
  state_ = other.state_ ? std::make_shared<SkeletonState>(*other.state_) : nullptr;
  timeScale = other.timeScale;
  visible_ = other.visible_;
  log_.clear();
}

}  // namespace engine
