/*
 * Passes a sound name on to the script hook, which the reset step registered at load empties
 * again.
 */
#include "script/js_call.h"

#include "platform/engine/engine.h"
#include "script/delegate_call.h"

namespace {

const bool kResetRegistered = [] {
  engine::AddResetStep([] { JSCall::PlayAudioMethod = {}; });
  return true;
}();

}  // namespace

void JSCall::PlayAudio(const std::optional<std::string>& audioName) {
  if (audioName) script::CallDelegate(nullptr, "PlayAudioMethod", PlayAudioMethod, *audioName);
}

void JSCall::PlayAudio(const char* audioName) {
  // Tested first because building a std::string from a null pointer is undefined behaviour.
  if (audioName) PlayAudio(std::optional<std::string>(audioName));
}
