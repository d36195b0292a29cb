/*
 * Records asset load requests and leaves them pending until a test settles them. A test first
 * registers assets or damaged payloads by address, lets the code under test ask for loads, then
 * calls Complete or CompleteAll, which settle the waiting handles through Resolve. Resolve tries
 * the damaged addresses first, then a held asset of the asked class, and otherwise rejects. A
 * synchronous asset load takes the same path but is settled before it returns. Scene loads are
 * noted by address alone and stay outside this completion path.
 */
#pragma once
// A package whose loads complete only when the test says so.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "boot/asset_loader.h"
#include "platform/assets/asset_object.h"
#include "platform/assets/typed_assets.h"

namespace boot_test {

// Owns the assets it hands out. A raw pointer returned by an Add method is good while this object
// lives and until another asset is added at the same address, which destroys the first.
class FakePackage : public GameFramework::CoreSystem::IAssetLoader {
 public:
  // One request as it was made. The handle is shared with the caller, so settling it here is what
  // the caller sees; type points at the caller's class object, which must outlive the record.
  struct Load {
    std::string address;
    const assets::AssetClass* type;
    std::shared_ptr<assets::AssetHandle> handle;
  };

  // Assets the package holds, by address.
  assets::TextAsset* AddText(const std::string& address, std::string text = "text") {
    auto asset = std::make_unique<assets::TextAsset>(address, address, assets::AssetType::Text,
                                                     std::vector<uint8_t>(text.begin(), text.end()));
    auto* raw = asset.get();
    assets_[address] = std::move(asset);
    return raw;
  }
  assets::BytesAsset* AddBytes(const std::string& address, assets::AssetType type, std::string bytes = {}) {
    auto asset = std::make_unique<assets::BytesAsset>(address, address, type,
                                                      std::vector<uint8_t>(bytes.begin(), bytes.end()));
    auto* raw = asset.get();
    assets_[address] = std::move(asset);
    return raw;
  }
  // An asset of a typed kind, decoded from its payload (which must be valid).
  assets::AssetObject* AddTyped(const std::string& address, assets::AssetType type, const std::string& payload) {
    std::string error;
    bool typed = false;
    auto asset = assets::MakeTypedAsset(type, address, address,
                                        {reinterpret_cast<const uint8_t*>(payload.data()), payload.size()}, &error,
                                        &typed);
    // A null asset means the payload did not decode. Throwing here makes a mistake in the test's
    // own data show at once instead of as a failed load later.
    if (!asset) throw std::invalid_argument("bad test payload for " + address + ": " + error);
    auto* raw = asset.get();
    assets_[address] = std::move(asset);
    return raw;
  }
  // A typed asset whose payload does not decode: its loads fail with the
  // reason the package gives, as a real package's do.
  void AddDamaged(const std::string& address, assets::AssetType type, const std::string& payload) {
    std::string error;
    bool typed = false;
    auto asset = assets::MakeTypedAsset(type, address, address,
                                        {reinterpret_cast<const uint8_t*>(payload.data()), payload.size()}, &error,
                                        &typed);
    if (asset) throw std::invalid_argument("the payload for " + address + " is not damaged");
    // Dropping an earlier asset makes CheckLocationValid answer false here. The damage outlasts a
    // later Add at the same address, because Resolve looks in damaged_ first.
    assets_.erase(address);
    damaged_[address] = error;
  }
  assets::TemplateAsset* AddTemplate(const std::string& address) {
    auto description = engine::Template::FromJson(R"({"name":")" + address + R"("})");
    auto asset = std::make_unique<assets::TemplateAsset>(address, address, *description);
    auto* raw = asset.get();
    assets_[address] = std::move(asset);
    return raw;
  }

  // Completes the address's pending loads: with its asset when the package
  // holds one of the asked class, else as failed.
  void Complete(const std::string& address) {
    // Settled loads are skipped, so a test can complete an address, let the code ask again, and
    // complete the newer load alone.
    for (Load& load : loads)
      if (load.address == address && !load.handle->IsDone()) Resolve(load);
  }
  void CompleteAll() {
    for (Load& load : loads)
      if (!load.handle->IsDone()) Resolve(load);
  }
  size_t LoadsOf(const std::string& address) const {
    // Counts settled and pending loads alike, since completing a load keeps its record: two
    // requests for one address give 2 before and after Complete.
    size_t n = 0;
    for (const Load& load : loads) n += load.address == address;
    return n;
  }

  std::shared_ptr<assets::AssetHandle> LoadAssetSync(const std::string& address,
                                                     const assets::AssetClass& type) override {
    auto handle = LoadAssetAsync(address, type, 0);
    // LoadAssetAsync has just pushed its record at the end, so back() is this very load; older
    // pending loads stay pending.
    Resolve(loads.back());
    return handle;
  }
  std::shared_ptr<assets::AssetHandle> LoadAssetAsync(const std::string& address, const assets::AssetClass& type,
                                                      uint32_t) override {
    // The priority is ignored and the handle has an empty package pointer: the order of completion
    // is the test's to choose.
    auto handle = std::make_shared<assets::AssetHandle>(std::weak_ptr<assets::detail::PackageCore>{}, address, type);
    loads.push_back({address, &type, handle});
    return handle;
  }
  std::shared_ptr<assets::SceneHandle> LoadSceneAsync(const std::string& address, engine::LoadMode mode,
                                                      bool suspendLoad, uint32_t priority) override {
    // The handle is not kept, so Complete and CompleteAll cannot reach a scene load.
    sceneLoads.push_back(address);
    return std::make_shared<assets::SceneHandle>(std::weak_ptr<assets::detail::PackageCore>{}, address, mode,
                                                 suspendLoad, priority);
  }
  std::shared_ptr<assets::RawFileHandle> LoadRawFileSync(const std::string& address) override {
    auto handle = std::make_shared<assets::RawFileHandle>(std::weak_ptr<assets::detail::PackageCore>{}, address);
    // Rejected before it is returned, so the caller meets a finished failure without a call to
    // Complete.
    handle->Reject("no raw files here");
    return handle;
  }
  bool CheckLocationValid(const std::string& address) override { return assets_.contains(address); }

  std::vector<Load> loads;
  std::vector<std::string> sceneLoads;

 private:
  void Resolve(Load& load) {
    if (auto bad = damaged_.find(load.address); bad != damaged_.end()) return load.handle->Reject(bad->second);
    auto it = assets_.find(load.address);
    // An asset of the wrong class is refused with the same message as a missing one.
    if (it != assets_.end() && it->second->IsA(*load.type)) {
      load.handle->Resolve({}, it->second.get(), load.address);
    } else {
      load.handle->Reject("no asset at " + load.address);
    }
  }
  std::map<std::string, std::unique_ptr<assets::AssetObject>> assets_;
  std::map<std::string, std::string> damaged_;  // address: why it does not decode
};

}  // namespace boot_test
