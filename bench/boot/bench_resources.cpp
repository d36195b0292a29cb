// One clean-up pass of the resource system over 10,000 live requests, each
// loaded and held by a live owner, so the pass walks every request and keeps
// them all.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/core.h"
#include "boot/res_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace {

using namespace GameFramework::CoreSystem;

// Loads complete at once, each with its own asset.
class ReadyLoader : public IAssetLoader {
 public:
  std::shared_ptr<assets::AssetHandle> LoadAssetSync(const std::string& a, const assets::AssetClass& t) override {
    return LoadAssetAsync(a, t, 0);
  }
  std::shared_ptr<assets::AssetHandle> LoadAssetAsync(const std::string& address, const assets::AssetClass& type,
                                                      uint32_t) override {
    auto asset = std::make_unique<assets::TextAsset>(address, address, assets::AssetType::Text,
                                                     std::vector<uint8_t>{});
    auto handle = std::make_shared<assets::AssetHandle>(std::weak_ptr<assets::detail::PackageCore>{}, address, type);
    handle->Resolve({}, asset.get(), address);
    assets_.push_back(std::move(asset));
    return handle;
  }
  std::shared_ptr<assets::SceneHandle> LoadSceneAsync(const std::string&, engine::LoadMode, bool, uint32_t) override {
    return nullptr;
  }
  std::shared_ptr<assets::RawFileHandle> LoadRawFileSync(const std::string&) override { return nullptr; }
  bool CheckLocationValid(const std::string&) override { return true; }

 private:
  std::vector<std::unique_ptr<assets::AssetObject>> assets_;
};

void BM_CleanUpPassOverLiveRequests(benchmark::State& state) {
  engine::ResetForTests();
  GameFramework::Core::ResetForTests();
  auto res = std::dynamic_pointer_cast<ResSystem>(GameFramework::Core::Interface()->GetSystem<IResSystem>());
  res->SetAssetLoader(std::make_shared<ReadyLoader>());
  res->AutoUnload = false;
  engine::SceneObject* owner = engine::SceneObject::Create("owner");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    res->LoadAssetAsync<assets::TextAsset>("asset/" + std::to_string(i))->Require(owner);
  res->DoUpdate(20.5f);  // merges them into the live table
  for (auto _ : state) {
    res->DoUpdate(20.5f);  // one tick over the interval: exactly one pass
    benchmark::DoNotOptimize(res->LiveRequests().Size());
  }
  state.SetItemsProcessed(state.iterations() * count);
  res.reset();
  engine::ResetForTests();
  GameFramework::Core::ResetForTests();
}
BENCHMARK(BM_CleanUpPassOverLiveRequests)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
