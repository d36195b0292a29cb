// The video player's states and its placeholder frame.
#include <gtest/gtest.h>

#include "platform/engine/testing.h"
#include "platform/engine/ui/video_player.h"

namespace engine {
namespace {

using VideoPlayerTest = testing::EngineTest;

TEST_F(VideoPlayerTest, PlayPauseStopAndTheFrameTexture) {
  auto* player = SceneObject::Create("screen")->Add<VideoPlayer>();  // added at run time
  player->url = "/videos/intro.mp4";
  EXPECT_EQ(player->CurrentTexture(), nullptr);  // before play
  EXPECT_EQ(player->GetState(), VideoPlayer::State::Stopped);
  player->Pause();
  EXPECT_EQ(player->GetState(), VideoPlayer::State::Stopped);
  player->Play();
  ASSERT_NE(player->CurrentTexture(), nullptr);
  Texture* frame = player->CurrentTexture();
  EXPECT_TRUE(player->IsPlaying());
  player->Pause();
  EXPECT_TRUE(player->IsPaused());
  EXPECT_EQ(player->CurrentTexture(), frame);  // paused: the frame stays
  player->Play();
  EXPECT_EQ(player->CurrentTexture(), frame);
  Ref<Texture> held(frame);
  player->Stop();
  EXPECT_EQ(player->CurrentTexture(), nullptr);  // after stop
  EXPECT_EQ(held.Get(), nullptr);
  player->Play();
  EXPECT_NE(player->CurrentTexture(), nullptr);
}

}  // namespace
}  // namespace engine
