/*
 * Forwards requests to the handlers on the MessageManager and keeps the build settings in static
 * fields, so all callers share them.
 */
#include "sdk/sdk_mgr.h"

#include "runtime/errors.h"
#include "runtime/message_manager.h"
#include "runtime/player_prefs_ex.h"
#include "sdk/sdk_asset.h"

namespace VQ::SDK {

void SdkMgr::LoadSDKAsset() {
  SDKAsset asset = SDKAsset::LoadBuiltin();  // throws before anything changes
  GameChannel = asset.gameChannel;
  GameArea = asset.gameArea;
  GamePlatform = static_cast<EPlatformType>(PlayerPrefsEx::GetInt(PlayerPrefsEx::kGamePlatformKey, 0));
}

void SdkMgr::CallSdk(const std::string& key, const SdkParamPtr& data) {
  MessageManager& bus = MessageManager::Singleton();
  // With a handler present the request is passed on unchecked, even when null; the null test below
  // covers only the unhandled case.
  if (bus.Has(key)) {
    bus.Send<SdkParamPtr>(key, data);
    return;
  }
  if (!data) throw runtime::NullReferenceError("SdkMgr.CallSdk: the request is null (key \"" + key + "\")");
  // Runs the callback before CallSdk returns, so a caller must be ready for the answer by then.
  if (data->onResult) data->onResult(SdkRequestData(0, std::string(kNoHandlerText)));
}

void SdkMgr::Register(const std::string& key, std::function<void(const SdkParamPtr&)> action) {
  MessageManager::Singleton().Register<SdkParamPtr>(key, Action<SdkParamPtr>(std::move(action)));
}

// Resets only the static fields; handlers registered on the MessageManager stay there.
void SdkMgr::ResetForTests() {
  GameArea = EAreaType::MainLand;
  GameChannel = EChannelType::Editor;
  GamePlatform = EPlatformType::Android;
  AssetBundleVersion.reset();
  AdapterEntrance.reset();
}

}  // namespace VQ::SDK
