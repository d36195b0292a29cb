#pragma once
// The resource system: every asset load goes through it. One request per
// address, shared by everybody who asks; every 20 s of game time a clean-up
// pass delivers waiting callbacks and releases requests nobody holds; every
// 300 s, and on the low-memory notice, the package unloads what is unused.
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "boot/asset_loader.h"
#include "boot/asset_name_rule.h"
#include "boot/request_table.h"
#include "boot/systems.h"
#include "platform/kit/system.h"

namespace GameFramework::CoreSystem {

class ResSystem : public kit::AbstractSystem, public IResSystem, public ICanDestroySystem {
 public:
  static constexpr size_t kInitialCapacity = 1000;

  ResSystem();
  ~ResSystem() override;

  bool AutoUnload = true;
  float UnloadInterval = 300;

  RequestPtr LoadAsset(const std::string& name, const assets::AssetClass& type) override;
  RequestPtr LoadAssetAsync(const std::string& name, const assets::AssetClass& type) override;
  using IResSystem::LoadAsset;
  using IResSystem::LoadAssetAsync;
  engine::Object* Instantiate(const RequestPtr& load, engine::Vector3 position, engine::Quaternion rotation,
                              engine::Transform* parent) override;
  engine::Object* InstantiateUnder(const RequestPtr& load, engine::Transform* parent,
                                   bool worldPositionStays) override;
  using IResSystem::Instantiate;
  engine::Routine LoadSceneAsync(const std::string& sceneName, engine::LoadMode mode, bool suspendLoad,
                                 uint32_t priority) override;
  std::string ConvertAssetName(const std::string& path) override;
  IBravaAssetSystem* BravaAssetSystem() override;
  void DoUpdate(float ftick) override;
  void Destroy() override;

  void UnloadUnusedAssets();
  void ForceUnloadAllAssets();
  std::shared_ptr<assets::RawFileHandle> LoadRawAsset(const std::string& name);
  // Looks in the requests added since the last pass first, then in the live ones.
  RequestPtr TryGetValue(const std::string& address) const;

  // Where loads go; the default package unless replaced.
  void SetAssetLoader(std::shared_ptr<IAssetLoader> loader) { loader_ = std::move(loader); }
  IAssetLoader& AssetLoader() { return *loader_; }

  // For inspection.
  float DetectTime() const { return mDetectTime; }
  float Runtime() const { return mRuntime; }
  const RequestTable& LiveRequests() const { return mLoadRequestDic; }
  const RequestTable& AddedRequests() const { return mAddRequests; }

 protected:
  void OnInit() override;

 private:
  void OnLowMemory();
  void RunCleanUpPass(float ftick);
  RequestPtr Remember(const std::string& address, std::shared_ptr<assets::AssetHandle> handle);
  engine::Routine AwaitScene(std::shared_ptr<assets::SceneHandle> handle);

  RequestTable mLoadRequestDic;
  RequestTable mAddRequests;
  std::vector<std::string> removeList;
  std::unique_ptr<IAssetNameRule> m_NameRule;
  std::queue<std::string> mRecordResQueue;  // kept with the record; nothing uses it
  bool mIsRecord = false;                   // likewise
  float mRuntime = 0;
  float mDetectTime = 0;
  int mDetectInterval = 20;

  std::shared_ptr<IAssetLoader> loader_;
  void StopListening();
  int lowMemoryListener_ = 0;
  int quitListener_ = 0;
};

}  // namespace GameFramework::CoreSystem
