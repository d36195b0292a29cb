// The video player: its source path, play, pause, stop, state and frame texture.
#include "platform/engine/render/texture.h"
#include "platform/engine/ui/video_player.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert_media.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {
using engine::VideoPlayer;

// Returns a copy of the path, so editing the string in a script has no effect until it is assigned
// back to url.
std::string Url(VideoPlayer& v) { return v.url; }
// Only stores the path; starting playback is left to a separate Play call.
void SetUrl(VideoPlayer& v, std::string url) { v.url = std::move(url); }
bool IsPlaying(VideoPlayer& v) { return v.IsPlaying(); }
bool IsPaused(VideoPlayer& v) { return v.IsPaused(); }
void Play(VideoPlayer& v) { v.Play(); }
void Pause(VideoPlayer& v) { v.Pause(); }
void Stop(VideoPlayer& v) { v.Stop(); }
// Asks the player for its texture on every read and passes no ownership. A script should read it
// again rather than keep an early result.
engine::Texture* Frame(VideoPlayer& v) { return v.CurrentTexture(); }
}  // namespace

std::vector<BindingTable> VideoTables() {
  std::vector<BindingTable> out;
  // Play, Pause and Stop return nothing, so a script learns the outcome from isPlaying and
  // isPaused.
  out.push_back(Class<VideoPlayer>("VideoPlayer", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&Url, &SetUrl>("url")
                    .Property<&IsPlaying>("isPlaying")
                    .Property<&IsPaused>("isPaused")
                    .Property<&Frame>("texture")
                    .Method<&Play>("Play")
                    .Method<&Pause>("Pause")
                    .Method<&Stop>("Stop")
                    .Build());
  return out;
}

}  // namespace binding::platform
