#pragma once
// A video player as a state machine: a source path, play, pause and stop.
// Nothing is decoded: while playing or paused the current frame is one
// placeholder texture (16 x 9, black, named after the source); it is null
// before the first play and after a stop (the stop destroys it). Can be added
// at run time like any component.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/render/texture.h"

namespace engine {

class VideoPlayer : public Component {
 public:
  enum class State { Stopped, Playing, Paused };

  VideoPlayer() : Component(StepMask::None) {}

  std::string url;

  State GetState() const { return state_; }
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  void Play();
  void Pause();
  void Stop();
  Texture* CurrentTexture() const { return frame_.Get(); }

 protected:
  void OnDestroy() override { Stop(); }

 private:
  State state_ = State::Stopped;
  Ref<Texture2D> frame_;
};

}  // namespace engine
