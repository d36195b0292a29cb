/*
 * Keeps one playback record per track number and moves their times forward. SetAnimation copies
 * the clip's name and duration into the record, so Advance works without the skeleton data. A
 * track with no map entry plays nothing.
 */
#include "platform/engine/skeleton/skeleton_state.h"

#include <cmath>
#include <stdexcept>

namespace engine {

const SkeletonTrack& SkeletonState::SetAnimation(int track, const std::string& clip, bool loop) {
  if (track < 0) throw std::invalid_argument("skeleton track " + std::to_string(track) + " is negative");
  if (clip.empty()) throw std::invalid_argument("no clip name given for skeleton track " + std::to_string(track));
  const SkeletonClip* found = data_ ? data_->FindClip(clip) : nullptr;
  if (!found) {
    throw std::invalid_argument("the skeleton " + (data_ ? "\"" + data_->Name() + "\"" : std::string("without data")) +
                                " has no clip \"" + clip + "\"");
  }
  // The entry is created only after the checks above, so a refused call adds no empty track.
  SkeletonTrack& entry = tracks_[track];
  // Time and loops restart at 0, even when the same clip is already playing.
  entry = SkeletonTrack{found->name, found->duration, loop, 0, 0};
  return entry;
}

const SkeletonTrack* SkeletonState::GetCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : &it->second;
}

std::string SkeletonState::ClipName(int track) const {
  const SkeletonTrack* current = GetCurrent(track);
  return current ? current->clip : std::string();
}

void SkeletonState::ClearTrack(int track) { tracks_.erase(track); }
void SkeletonState::ClearTracks() { tracks_.clear(); }

void SkeletonState::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0)
    throw std::invalid_argument("skeleton time scale " + std::to_string(scale) + " is not a finite number >= 0");
  timeScale_ = scale;
}

void SkeletonState::Advance(float dt) {
  // Written as !(dt > 0) so that NaN is turned away too.
  if (!(dt > 0) || timeScale_ == 0) return;
  const float step = dt * timeScale_;
  for (auto& [number, track] : tracks_) {
    // Set before the completeness check, so a finished track still counts as animated; with no
    // tracks the pose stays as it was.
    setupPose_ = false;
    if (track.IsComplete()) continue;
    track.time += step;
    if (track.duration <= 0) {
      // A clip of no length: a loop stays at 0, a single play is complete.
      track.time = track.loop ? 0 : track.duration;
      continue;
    }
    if (track.loop) {
      // One step may span several loops: with duration 2, time 1.5 and step 5, time becomes 6.5,
      // whole is 3, and the track ends at 0.5.
      const float whole = std::floor(track.time / track.duration);
      track.loops += static_cast<int>(whole);
      track.time -= whole * track.duration;
    } else if (track.time > track.duration) {
      track.time = track.duration;
    }
  }
}

}  // namespace engine
