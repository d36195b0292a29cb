#pragma once
// Calls of methods of the application's current Android activity by name,
// and the receiving method through which Java hands a text to the scripts.
// Without an activity (any platform but Android) calls do nothing and return
// null or the type's default; Java failures reach the caller. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/android/java_runtime.h"
#include "platform/android/java_value.h"
#include "runtime/singletons/mono_singleton.h"

class AndroidBridgeMgr : public Utils::MonoSingleton<AndroidBridgeMgr> {
 public:
  static constexpr std::string_view TypeFullName() { return "AndroidBridgeMgr"; }
  using Args = std::vector<android::JavaValue>;

  AndroidBridgeMgr() : Utils::MonoSingleton<AndroidBridgeMgr>(engine::StepMask::None) {}

  // The scripts' sink for texts from Java.
  std::function<void(const std::string&)> jsExecuteCommand;

  void CallAndroidFunc(const std::string& funcName, const Args& args);
  std::optional<std::string> CallAndroidFuncAndReturnString(const std::string& funcName, const Args& args);
  // T is bool, int32_t, int64_t, float, double or std::string.
  template <class T>
  T CallAndroidFuncAndReturn(const std::string& funcName, const Args& args);

  void ExecuteCommand(const std::string& args);
  // Java calls it by name on "AndroidBridgeMgr".
  void CallKeshFunc(const std::string& param);

  bool ReceiveMessage(std::string_view method, std::string_view text) override;

 private:
  // The current activity, read once on Android and kept; null elsewhere.
  const android::JavaObjectRef* Android();
  android::JavaValue Call(const std::string& funcName, const Args& args, const android::JavaType& returns);

  std::optional<android::JavaObjectRef> _androidObj;
};

template <class T>
T AndroidBridgeMgr::CallAndroidFuncAndReturn(const std::string& funcName, const Args& args) {
  android::JavaType type;
  if constexpr (std::is_same_v<T, bool>) type = android::JavaType::Boolean();
  else if constexpr (std::is_same_v<T, int32_t>) type = android::JavaType::Int();
  else if constexpr (std::is_same_v<T, int64_t>) type = android::JavaType::Long();
  else if constexpr (std::is_same_v<T, float>) type = android::JavaType::Float();
  else if constexpr (std::is_same_v<T, double>) type = android::JavaType::Double();
  else if constexpr (std::is_same_v<T, std::string>) type = android::JavaType::String();
  else static_assert(!sizeof(T), "unsupported result type");
  if (!Android()) return T{};
  android::JavaValue result = Call(funcName, args, type);
  if (const T* value = std::get_if<T>(&result)) return *value;
  return T{};  // a Java null string
}
