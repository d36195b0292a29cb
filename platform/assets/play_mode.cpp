/*
 * Maps a play mode to its enumerator's name as a string literal, with a fallback text for values
 * outside the enum.
 */
#include "platform/assets/play_mode.h"

namespace assets {

const char* PlayModeName(EPlayMode mode) {
  switch (mode) {
    case EPlayMode::EditorSimulateMode: return "EditorSimulateMode";
    case EPlayMode::OfflinePlayMode: return "OfflinePlayMode";
    case EPlayMode::HostPlayMode: return "HostPlayMode";
    case EPlayMode::WebPlayMode: return "WebPlayMode";
  }
  return "unknown play mode";
}

}  // namespace assets
