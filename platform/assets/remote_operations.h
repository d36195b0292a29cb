/*
 * Each maker takes the shared core and returns its operation without waiting for the network. A
 * version or manifest operation may already be finished when it comes back, so callers must look
 * at its status and not count on a later step.
 */
#pragma once
// Makers of the package's initialisation, version and manifest operations. Internal.
#include <memory>
#include <string>

#include "platform/assets/initialize_parameters.h"
#include "platform/assets/package_core.h"
#include "platform/assets/package_operations.h"

namespace assets::detail {

// Moved into the operation and used in its step, so the shared pointers keep both services alive
// until then.
struct InitializeRequest {
  EPlayMode mode = EPlayMode::HostPlayMode;
  InitializeParameters params;
  std::shared_ptr<IBuiltinQueryServices> builtin;
  std::shared_ptr<IRemoteServices> remote;
  std::string simulateManifestPath;
};

std::shared_ptr<InitializationOperation> StartInitialization(const std::shared_ptr<PackageCore>& core,
                                                             InitializeRequest request);
std::shared_ptr<RequestPackageVersionOperation> StartVersionRequest(const std::shared_ptr<PackageCore>& core,
                                                                    bool appendTimeTicks, int timeoutSec);
std::shared_ptr<UpdatePackageManifestOperation> StartManifestUpdate(const std::shared_ptr<PackageCore>& core,
                                                                    const std::string& version, bool autoSave,
                                                                    int timeoutSec);

}  // namespace assets::detail
