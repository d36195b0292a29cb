#pragma once
// The Java access of an Android build: IJavaVM over the JNI of the running
// virtual machine. Compiled for Android only.
#if defined(__ANDROID__)
#include <jni.h>

#include "platform/android/java_vm.h"

namespace android {

class JniJavaVM : public IJavaVM {
 public:
  // `classLoader` is the application's class loader (may be null). It is
  // needed because JNI's FindClass, on a thread attached from native code,
  // only sees the system's classes, not the application's.
  JniJavaVM(JavaVM* vm, jobject classLoader);
  ~JniJavaVM() override;
  JniJavaVM(const JniJavaVM&) = delete;
  JniJavaVM& operator=(const JniJavaVM&) = delete;

  JavaClassRef FindClass(std::string_view className) override;
  JavaValue CallStatic(const JavaClassRef& cls, std::string_view method, std::span<const JavaValue> args,
                       const JavaType& returns) override;
  JavaValue GetStaticField(const JavaClassRef& cls, std::string_view field, const JavaType& type) override;
  JavaObjectRef NewObject(const JavaClassRef& cls, std::span<const JavaValue> args) override;
  JavaValue CallMethod(const JavaObjectRef& object, std::string_view method, std::span<const JavaValue> args,
                       const JavaType& returns) override;
  std::int32_t CallFillingBytes(const JavaObjectRef& object, const JavaClassRef& declaring, std::string_view method,
                                JavaBytes& buffer) override;

 private:
  JavaVM* vm_;
  jobject classLoader_ = nullptr;  // global reference
  jmethodID loadClass_ = nullptr;
};

}  // namespace android
#endif
