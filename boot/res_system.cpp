/*
 * Turns asset names into addresses and keeps one shared request for each address. New requests go
 * into mAddRequests; the clean-up pass run by DoUpdate moves them to mLoadRequestDic, invokes
 * waiting callbacks and drops requests that are unused or bad. Because loads add only to the first
 * table, a callback may load more assets while the pass walks the second. OnInit sets the name
 * rule and the listeners; Destroy and the destructor remove the listeners, which capture this.
 */
#include "boot/res_system.h"

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/transform.h"
#include "platform/kit/architecture.h"

namespace GameFramework::CoreSystem {

using engine::EngineLog;

namespace {

engine::SceneObject* ObjectOf(engine::Transform* transform) {
  return transform ? transform->GetSceneObject() : nullptr;
}

const assets::TemplateAsset* TemplateOf(engine::Object* asset) {
  auto* object = dynamic_cast<assets::AssetObject*>(asset);
  return object && object->IsA(assets::TemplateAsset::StaticClass())
             ? static_cast<const assets::TemplateAsset*>(object)
             : nullptr;
}

}  // namespace

ResSystem::ResSystem() : loader_(std::make_shared<DefaultPackageLoader>()) {
  mLoadRequestDic.Reserve(kInitialCapacity);
}

ResSystem::~ResSystem() { StopListening(); }

// The ids are zeroed after removal, so quit, Destroy and the destructor can each call this and the
// later calls do nothing.
void ResSystem::StopListening() {
  if (lowMemoryListener_) engine::App::RemoveListener(lowMemoryListener_);
  if (quitListener_) engine::App::RemoveListener(quitListener_);
  lowMemoryListener_ = quitListener_ = 0;
}

void ResSystem::OnInit() {
  EngineLog::Info("resource system");
  m_NameRule = std::make_unique<AssetNameWithFullPath>();
  if (!lowMemoryListener_) lowMemoryListener_ = engine::App::AddLowMemoryListener([this] { OnLowMemory(); });
  // The application goes before the framework root: stop listening with it,
  // also when start-up ended before anyone took this system.
  if (!quitListener_) quitListener_ = engine::App::AddQuitListener([this] { StopListening(); });
}

void ResSystem::OnLowMemory() { UnloadUnusedAssets(); }

void ResSystem::UnloadUnusedAssets() {
  if (IBravaAssetSystem* assets = BravaAssetSystem()) assets->UnloadUnusedAssets();
  // Reset even when there is no asset system, or DoUpdate would try again on each frame.
  mRuntime = 0;
}

void ResSystem::ForceUnloadAllAssets() {
  mLoadRequestDic.Clear();
  mAddRequests.Clear();
  if (IBravaAssetSystem* assets = BravaAssetSystem()) assets->ForceUnloadAllAssets();
}

IResSystem::RequestPtr ResSystem::TryGetValue(const std::string& address) const {
  if (auto added = mAddRequests.Find(address)) return added;
  return mLoadRequestDic.Find(address);
}

std::string ResSystem::ConvertAssetName(const std::string& path) {
  return m_NameRule ? m_NameRule->GetAssetAddress(path) : path;
}

IResSystem::RequestPtr ResSystem::Remember(const std::string& address,
                                           std::shared_ptr<assets::AssetHandle> handle) {
  auto request = std::make_shared<LoadRequest>(address, std::move(handle));
  mAddRequests.Add(address, request);
  return request;
}

IResSystem::RequestPtr ResSystem::LoadAsset(const std::string& name, const assets::AssetClass& type) {
  const std::string address = ConvertAssetName(name);
  // Requests are keyed by address alone, so the type counts only for the first load; later calls
  // get the existing request whatever type they ask for. That request may come from an
  // asynchronous load, hence LoadImmediate before it is returned.
  if (auto existing = TryGetValue(address)) {
    existing->LoadImmediate();
    return existing;
  }
  return Remember(address, loader_->LoadAssetSync(address, type));
}

IResSystem::RequestPtr ResSystem::LoadAssetAsync(const std::string& name, const assets::AssetClass& type) {
  const std::string address = ConvertAssetName(name);
  if (auto existing = TryGetValue(address)) return existing;
  return Remember(address, loader_->LoadAssetAsync(address, type, 0));
}

engine::Object* ResSystem::Instantiate(const RequestPtr& load, engine::Vector3 position,
                                       engine::Quaternion rotation, engine::Transform* parent) {
  if (!load) return nullptr;
  engine::Object* asset = load->GetAsset();
  if (!asset) return nullptr;
  const assets::TemplateAsset* source = TemplateOf(asset);
  if (!source) {
    EngineLog::Error("bravaResSystem.Instantiate: " + load->GetAssetName() + " is not a template");
    return nullptr;
  }
  engine::SceneObject* clone = source->Instantiate(position, rotation, ObjectOf(parent));
  load->Require(clone);
  return clone;
}

engine::Object* ResSystem::InstantiateUnder(const RequestPtr& load, engine::Transform* parent,
                                            bool worldPositionStays) {
  engine::Object* asset = load ? load->GetAsset() : nullptr;
  // A missing parent is only logged and the clone is still made, with a null parent; a missing
  // load or asset ends the call.
  if (!parent) EngineLog::Error("bravaResSystem.Instantiate 0 parent==null");
  if (!asset) {
    EngineLog::Error("bravaResSystem.Instantiate 2 load name:" + (load ? load->GetAssetName() : std::string()));
    return nullptr;
  }
  const assets::TemplateAsset* source = TemplateOf(asset);
  engine::SceneObject* clone = source ? source->Instantiate(ObjectOf(parent), worldPositionStays) : nullptr;
  if (!clone) EngineLog::Error("bravaResSystem.Instantiate 1 return null");
  load->Require(clone);
  return clone;
}

// The handle is taken by value so that the coroutine frame shares ownership of it during the wait.
engine::Routine ResSystem::AwaitScene(std::shared_ptr<assets::SceneHandle> handle) { co_await handle; }

engine::Routine ResSystem::LoadSceneAsync(const std::string& sceneName, engine::LoadMode mode, bool suspendLoad,
                                          uint32_t priority) {
  // A scene load restarts the unload timer: one begun at 299 s puts the next timed unload 300 s
  // away instead of 1 s.
  mRuntime = 0;
  return AwaitScene(loader_->LoadSceneAsync(ConvertAssetName(sceneName), mode, suspendLoad, priority));
}

std::shared_ptr<assets::RawFileHandle> ResSystem::LoadRawAsset(const std::string& name) {
  return loader_->LoadRawFileSync(ConvertAssetName(name));
}

IBravaAssetSystem* ResSystem::BravaAssetSystem() {
  kit::IArchitecture* root = GetArchitecture();
  return root ? root->GetSystem<IBravaAssetSystem>().get() : nullptr;
}

void ResSystem::RunCleanUpPass(float ftick) {
  mDetectTime = 0;
  removeList.clear();
  // Requests move over before the walk, so one added since the last pass is already checked in
  // this one.
  for (const auto& [address, request] : mAddRequests.Entries()) mLoadRequestDic.Add(address, request);
  mAddRequests.Clear();
  // By index, holding each request: a callback may clear the tables (quit, forced unload).
  for (size_t i = 0; i < mLoadRequestDic.Size(); ++i) {
    const auto [address, request] = mLoadRequestDic.At(i);
    if (request->GetAsset() && request->HasCallback()) request->Invoke();
    if (request->IsUnused(ftick) || request->IsBadLoadRequest()) removeList.push_back(address);
  }
  for (const std::string& address : removeList) {
    // A callback may have cleared the tables since the address was listed, so each is looked up
    // again. Releasing comes before the removal below, while the request can still be found.
    if (auto request = mLoadRequestDic.Find(address)) request->Release();
  }
  mLoadRequestDic.Remove(removeList);
}

void ResSystem::DoUpdate(float ftick) {
  mDetectTime += ftick;
  // The limit must be passed, not just reached: with steps of 0.5 s the sum is 20 after 40 steps,
  // and the pass runs on the 41st, at 20.5. It comes before the timed unload, so requests it
  // releases are already let go by then.
  if (mDetectTime > static_cast<float>(mDetectInterval)) RunCleanUpPass(ftick);
  if (AutoUnload) {
    mRuntime += ftick;
    if (mRuntime > UnloadInterval) UnloadUnusedAssets();
  }
}

void ResSystem::Destroy() {
  removeList.clear();
  mAddRequests.Clear();
  mLoadRequestDic.Clear();
  StopListening();
  // Comes last, after the tables have dropped their requests. The cast gives null both for no
  // system and for one that cannot be destroyed.
  if (auto* assets = dynamic_cast<ICanDestroySystem*>(BravaAssetSystem())) assets->Destroy();
}

}  // namespace GameFramework::CoreSystem
