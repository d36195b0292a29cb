#pragma once
// A clean engine with the simulated publisher SDK installed on Android and
// the adapter bound, as at the start of the application.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/android/java_runtime.h"
#include "platform/android/publisher_sdk_preset.h"
#include "platform/engine/app.h"
#include "platform/engine/messages.h"
#include "platform/engine/testing.h"
#include "runtime/message_manager.h"
#include "sdk/bridge/orvi_bridge_api.h"
#include "sdk/orvi/sdk_adapter_orvi.h"
#include "sdk/sdk_mgr.h"

namespace VQ::SDK {

inline void PrintTo(const SdkRequestData& r, std::ostream* out) {
  *out << "{" << r.statusCode << ", " << (r.jsonData ? "\"" + *r.jsonData + "\"" : std::string("null")) << ", "
       << (r.errMsg ? "\"" + *r.errMsg + "\"" : std::string("null")) << "}";
}

}  // namespace VQ::SDK

namespace VQ::SDK::testing {

// Every reply one request received.
struct Replies {
  std::vector<SdkRequestData> got;
  SdkParamPtr Request(OptText data = std::nullopt) {
    return MakeSdkParam(std::move(data), [this](const SdkRequestData& r) { got.push_back(r); });
  }
};

class OrviTest : public engine::testing::EngineTest {
 protected:
  static constexpr const char* kBridge = android::PublisherSdkPreset::kBridgeClass;

  void SetUp() override {
    EngineTest::SetUp();
    engine::MainThreadMessages::InstallFrameHook();
    engine::App::SetPlatform(engine::RuntimePlatform::Android);
    dir_ = std::filesystem::temp_directory_path() /
           ("sdk_orvi_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::App::SetPersistentDataPath(dir_.string());
    OrviSDK_Bridge::OrviBridgeAPI::instance.ResetForTests();
    android::JavaRuntime::Install(java_);
    MessageManager::Singleton().Clear();
    SdkMgr::ResetForTests();
    SDKAdapter_Orvi::ResetForTests();
    SDKAdapter_Orvi::OnCreate();
  }
  void TearDown() override {
    SDKAdapter_Orvi::ResetForTests();
    MessageManager::Singleton().Clear();
    SdkMgr::ResetForTests();
    OrviSDK_Bridge::OrviBridgeAPI::instance.ResetForTests();
    android::JavaRuntime::Uninstall();
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The static calls made so far of the bridge class.
  std::vector<android::JavaCall> BridgeCalls() const {
    std::vector<android::JavaCall> out;
    for (auto& call : java_->Calls()) {
      if (call.kind == android::JavaCallKind::CallStatic && call.className == kBridge) out.push_back(call);
    }
    return out;
  }

  // The receiver object the scripts create first.
  void MakeReceiver() {
    SdkMgr::CallSdk("Msg_SDK_GetCommonConfig", MakeSdkParam());
    java_->ClearCalls();
  }

  // Answers the last call of a bridge method as the device does, then runs a frame.
  void Answer(const std::string& method, const std::string& text) {
    sdk_.AnswerLast(kBridge, method, text);
    Frame();
  }

  std::shared_ptr<android::SimulatedJava> java_ = std::make_shared<android::SimulatedJava>();
  android::PublisherSdkPreset sdk_{*java_};
  std::filesystem::path dir_;
};

}  // namespace VQ::SDK::testing
