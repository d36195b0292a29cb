/*
 * Carries calls in both directions between the host and Java. Outgoing calls pass through Call,
 * which gets the activity from Android() first; incoming texts arrive in ReceiveMessage and end in
 * the jsExecuteCommand sink.
 */
#include "sdk/android_util/android_bridge_mgr.h"

#include "platform/engine/app.h"

const android::JavaObjectRef* AndroidBridgeMgr::Android() {
  if (!_androidObj && engine::App::Platform() == engine::RuntimePlatform::Android) {
    auto vm = android::JavaRuntime::Require();
    android::JavaValue current = android::PlayerActivity::Current(*vm);
    // A result that is not an object leaves the cache empty, so the next call asks again. The
    // pointer returned below refers to the cached member.
    if (const auto* object = std::get_if<android::JavaObjectRef>(&current)) _androidObj = *object;
  }
  return _androidObj ? &*_androidObj : nullptr;
}

android::JavaValue AndroidBridgeMgr::Call(const std::string& funcName, const Args& args,
                                          const android::JavaType& returns) {
  const android::JavaObjectRef* activity = Android();
  // Returning here keeps JavaRuntime::Require from being reached without an activity.
  if (!activity) return android::JavaNull{};
  return android::JavaRuntime::Require()->CallMethod(*activity, funcName, args, returns);
}

void AndroidBridgeMgr::CallAndroidFunc(const std::string& funcName, const Args& args) {
  Call(funcName, args, android::JavaType::Void());
}

std::optional<std::string> AndroidBridgeMgr::CallAndroidFuncAndReturnString(const std::string& funcName,
                                                                            const Args& args) {
  android::JavaValue result = Call(funcName, args, android::JavaType::String());
  // A result without a string, such as JavaNull, becomes nullopt.
  if (const auto* text = std::get_if<std::string>(&result)) return *text;
  return std::nullopt;
}

void AndroidBridgeMgr::ExecuteCommand(const std::string& args) {
  // With no sink set, the text is dropped.
  if (jsExecuteCommand) jsExecuteCommand(args);
}

void AndroidBridgeMgr::CallKeshFunc(const std::string& param) {
  if (jsExecuteCommand) jsExecuteCommand(param);
}

bool AndroidBridgeMgr::ReceiveMessage(std::string_view method, std::string_view text) {
  // False tells the caller that the name was not handled here.
  if (method != "CallKeshFunc") return false;
  CallKeshFunc(std::string(text));
  return true;
}
