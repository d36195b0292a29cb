/*
 * Copies a video player's texture to a raw image while isplay is set. PlayVideo sets that flag and
 * PauseVideo clears it; OnFrame does the copying.
 */
#include "ui/widgets/video_player_controller.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/engine_log.h"

void VideoPlayerController::OnCreate() {
  videopanel = Get<engine::RawImage>();
  player = Get<engine::VideoPlayer>();
  isplay = false;
}

void VideoPlayerController::OnFrame() {
  if (!isplay) return;
  engine::RawImage* panel = videopanel.Get();
  engine::VideoPlayer* p = player.Get();
  if (!panel || !p) return;
  panel->texture = p->CurrentTexture();
}

// The path is only checked for a file; it is never run or opened here.
void VideoPlayerController::PlayVideo(const std::string& url) {
  // Runs before the path check, so even a rejected path can leave a new player on the object.
  if (!player) player = GetSceneObject()->Add<engine::VideoPlayer>();
  std::error_code ec;
  // The error_code overload reports failure as false instead of throwing. A rejected path leaves
  // isplay and the current source unchanged.
  if (url.empty() || !std::filesystem::is_regular_file(url, ec)) {
    engine::EngineLog::Error("视频不存在");
    return;
  }
  player->url = url;
  isplay = true;
  player->Play();
}

void VideoPlayerController::PauseVideo() {
  isplay = false;
  if (engine::VideoPlayer* p = player.Get()) p->Pause();
}

void VideoPlayerController::StopVideo() {
  if (engine::VideoPlayer* p = player.Get()) p->Stop();
}
