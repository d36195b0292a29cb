#pragma once
// The package loads the resource system makes, behind one seam so the system
// can be driven by a package whose completions a caller controls.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets/asset_handle.h"
#include "platform/engine/scene.h"

namespace GameFramework::CoreSystem {

class IAssetLoader {
 public:
  virtual ~IAssetLoader() = default;
  virtual std::shared_ptr<assets::AssetHandle> LoadAssetSync(const std::string& address,
                                                             const assets::AssetClass& type) = 0;
  virtual std::shared_ptr<assets::AssetHandle> LoadAssetAsync(const std::string& address,
                                                              const assets::AssetClass& type, uint32_t priority) = 0;
  virtual std::shared_ptr<assets::SceneHandle> LoadSceneAsync(const std::string& address, engine::LoadMode mode,
                                                              bool suspendLoad, uint32_t priority) = 0;
  virtual std::shared_ptr<assets::RawFileHandle> LoadRawFileSync(const std::string& address) = 0;
  virtual bool CheckLocationValid(const std::string& address) = 0;
};

// Loads through the package manager's default package. Without one every
// load completes at once as failed, with a logged reason.
class DefaultPackageLoader : public IAssetLoader {
 public:
  std::shared_ptr<assets::AssetHandle> LoadAssetSync(const std::string& address,
                                                     const assets::AssetClass& type) override;
  std::shared_ptr<assets::AssetHandle> LoadAssetAsync(const std::string& address, const assets::AssetClass& type,
                                                      uint32_t priority) override;
  std::shared_ptr<assets::SceneHandle> LoadSceneAsync(const std::string& address, engine::LoadMode mode,
                                                      bool suspendLoad, uint32_t priority) override;
  std::shared_ptr<assets::RawFileHandle> LoadRawFileSync(const std::string& address) override;
  bool CheckLocationValid(const std::string& address) override;
};

// A handle that is already done and failed with `error`.
std::shared_ptr<assets::AssetHandle> FailedAssetHandle(const std::string& address, const assets::AssetClass& type,
                                                       const std::string& error);

}  // namespace GameFramework::CoreSystem
