#pragma once
// Plays a video file into the raw image of its object: PlayVideo sets the
// player's source (a player is added when the object has none) and plays;
// each frame while playing (isplay) the panel shows the player's current
// texture, also after StopVideo (a stopped player reports none); PauseVideo
// stops the copying. A path with no file behind it logs "视频不存在" and
// plays nothing. Without a panel the copying waits.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/video_player.h"

class VideoPlayerController : public engine::Component {
 public:
  VideoPlayerController() : engine::Component(engine::StepMask::Frame) {}

  engine::Ref<engine::RawImage> videopanel;
  engine::Ref<engine::VideoPlayer> player;
  bool isplay = false;

  void PlayVideo(const std::string& url);
  void PauseVideo();
  void StopVideo();

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
