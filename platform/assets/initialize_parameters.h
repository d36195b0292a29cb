#pragma once
// What Package::InitializeAsync needs in each play mode.
#include <memory>
#include <string>

#include "platform/assets/builtin_query.h"
#include "platform/assets/decryption_services.h"
#include "platform/assets/remote_services.h"
#include "platform/assets/transfer_limits.h"

namespace assets {

struct InitializeParameters {
  // Empty: engine::App::PersistentDataPath() / StreamingAssetsPath() at initialisation.
  std::string persistentRoot;
  std::string streamingRoot;
  // Null: XorDecryptionServices with the build's key.
  std::shared_ptr<IDecryptionServices> decryptionServices;
  TransferLimits limits;
};

struct EditorSimulateModeParameters : InitializeParameters {
  // A manifest file whose bundle files lie beside it (PackageManager::SimulateBuild).
  std::string simulateManifestFilePath;
};

struct OfflinePlayModeParameters : InitializeParameters {};

struct HostPlayModeParameters : InitializeParameters {
  // Null: nothing counts as built in.
  std::shared_ptr<IBuiltinQueryServices> builtinQueryServices;
  // Required: without it the initialisation fails.
  std::shared_ptr<IRemoteServices> remoteServices;
};

struct WebPlayModeParameters : HostPlayModeParameters {};

}  // namespace assets
