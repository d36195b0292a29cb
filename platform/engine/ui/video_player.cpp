#include "platform/engine/ui/video_player.h"

namespace engine {

void VideoPlayer::Play() {
  if (!frame_) {
    Texture2D* t = Texture2D::Create(16, 9, "video:" + url);
    t->Fill(Color32{0, 0, 0, 255});
    t->Apply();
    frame_ = t;
  }
  state_ = State::Playing;
}

// Pausing keeps the frame shown; a stopped player stays stopped.
void VideoPlayer::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void VideoPlayer::Stop() {
  state_ = State::Stopped;
  if (Texture2D* t = frame_.Get()) DestroyImmediate(t);
  frame_ = nullptr;
}

}  // namespace engine
