/*
 * Reads a packaged asset by calling Java objects through IJavaVM. Open walks from the current
 * activity to its asset manager to an input stream, and JavaInputStream wraps the last of these,
 * keeping the VM alive for as long as the stream is used.
 */
#include "boot/java_android_assets.h"

#include <algorithm>
#include <array>

#include "platform/android/java_exception.h"
#include "platform/android/java_runtime.h"

namespace GameFramework::Libs {
namespace {

using android::JavaObjectRef;
using android::JavaType;
using android::JavaValue;

constexpr const char* kAssetManagerClass = "android.content.res.AssetManager";
constexpr const char* kInputStreamClass = "java.io.InputStream";

// A Java null arrives as a JavaValue that holds no object reference; raising here names the step
// that failed.
JavaObjectRef ObjectOf(const JavaValue& value, const std::string& what) {
  const auto* object = std::get_if<JavaObjectRef>(&value);
  if (!object) throw android::JavaException("java.lang.NullPointerException", what + " is null");
  return *object;
}

class JavaInputStream : public IAssetInputStream {
 public:
  JavaInputStream(std::shared_ptr<android::IJavaVM> vm, JavaObjectRef stream)
      : vm_(std::move(vm)), stream_(std::move(stream)), class_(vm_->FindClass(kInputStreamClass)) {}
  ~JavaInputStream() override { CloseQuietly(); }

  int64_t Available() override {
    return std::get<std::int32_t>(vm_->CallMethod(stream_, "available", {}, JavaType::Int()));
  }
  int64_t Read(std::span<uint8_t> buffer) override {
    android::JavaBytes bytes(buffer.size());
    const std::int32_t read = vm_->CallFillingBytes(stream_, class_, "read", bytes);
    // Java fills its own byte array, so the delivered part is copied back. A result of -1 copies
    // nothing and is returned as the end mark.
    if (read > 0) std::copy_n(bytes.begin(), std::min<size_t>(read, buffer.size()), buffer.begin());
    return read;
  }
  void Close() override {
    if (closed_) return;
    // Marked before the call, so a close that throws is not tried again by the destructor.
    closed_ = true;
    vm_->CallMethod(stream_, "close", {}, JavaType::Void());
  }

 private:
  // A stream dropped without Close (a failed read) is closed all the same.
  void CloseQuietly() noexcept {
    try {
      Close();
    } catch (...) {
    }
  }

  // Must stay declared before class_, whose initialiser calls FindClass through it.
  std::shared_ptr<android::IJavaVM> vm_;
  JavaObjectRef stream_;
  android::JavaClassRef class_;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<IAssetInputStream> JavaAndroidAssets::Open(const std::string& relativePath) {
  std::shared_ptr<android::IJavaVM> vm = android::JavaRuntime::Require();
  JavaObjectRef activity = ObjectOf(android::PlayerActivity::Current(*vm), "the current activity");
  JavaObjectRef manager =
      ObjectOf(vm->CallMethod(activity, "getAssets", {}, JavaType::Object(kAssetManagerClass)), "the asset manager");
  const std::array<JavaValue, 1> args = {JavaValue(relativePath)};
  JavaObjectRef stream =
      ObjectOf(vm->CallMethod(manager, "open", args, JavaType::Object(kInputStreamClass)), "the asset stream");
  return std::make_unique<JavaInputStream>(std::move(vm), std::move(stream));
}

}  // namespace GameFramework::Libs
