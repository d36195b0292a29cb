/*
 * Gives a play mode's enumerator name as text for the start-up log; a value outside the four cases
 * reads as EditorSimulateMode.
 */
#include "boot/asset_config.h"

namespace GameFramework::CoreSystem {

const char* PlayModeName(EPlayMode mode) {
  switch (mode) {
    case EPlayMode::EditorSimulateMode: return "EditorSimulateMode";
    case EPlayMode::OfflinePlayMode: return "OfflinePlayMode";
    case EPlayMode::HostPlayMode: return "HostPlayMode";
    case EPlayMode::WebPlayMode: return "WebPlayMode";
  }
  return "EditorSimulateMode";
}

}  // namespace GameFramework::CoreSystem
