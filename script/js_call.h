#pragma once
// The hook through which host components ask the scripts to play a sound.
#include <optional>
#include <string>

#include "platform/js/function.h"

class JSCall {
 public:
  // Filled by the scripts: takes the sound's name.
  static inline js::Function PlayAudioMethod;

  // Nothing for a null name or without a hook.
  static void PlayAudio(const std::optional<std::string>& audioName);
  static void PlayAudio(const char* audioName);
};
