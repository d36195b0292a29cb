#pragma once
// The SDK request/reply bus. A request (SdkParam) is sent under one of the
// MessageDefine keys; every handler registered for that key receives it at
// once, on the caller's thread, in registration order, and answers through
// its onResult now or later. A key nobody handles is answered at once with
// status 0 and "no event handler be registered". The handlers live on the
// MessageManager with the data type SdkParamPtr.
//
// SdkMgr also holds the build's SDK settings. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/adapter_entrance.h"
#include "sdk/sdk_enums.h"
#include "sdk/sdk_param.h"
#include "runtime/singletons/singleton_base.h"

namespace VQ::SDK {

class SdkMgr : public SingletonBase<SdkMgr> {
 public:
  static constexpr const char* kNoHandlerText = "no event handler be registered";

  SdkMgr() = default;  // the scripts may construct one; it holds nothing

  // Settings: channel and area from the built-in "SDKAsset", the platform from
  // the "game_platform" preference (all three by LoadSDKAsset).
  static inline EAreaType GameArea = EAreaType::MainLand;
  static inline EChannelType GameChannel = EChannelType::Editor;
  static inline EPlatformType GamePlatform = EPlatformType::Android;
  // "Sandbox" from the start-up object's creation, then the configured
  // version; null before that.
  static inline std::optional<std::string> AssetBundleVersion;
  // The scripts' own; no host code uses it.
  static inline std::shared_ptr<IAdapterEntrance> AdapterEntrance;

  // Reads the settings asset and the platform preference. Throws (a
  // NullReferenceError when the asset is missing) before any setting changes.
  static void LoadSDKAsset();

  // Sends the request to the key's handlers. A handler's exception leaves
  // CallSdk and later handlers are not called. A null request with no handler
  // is a NullReferenceError.
  static void CallSdk(const std::string& key, const SdkParamPtr& data);

  // Adds a handler after those already there; ignored when the key's entry
  // holds another data type.
  static void Register(const std::string& key, std::function<void(const SdkParamPtr&)> action);

  // The settings back to their defaults.
  static void ResetForTests();
};

}  // namespace VQ::SDK
