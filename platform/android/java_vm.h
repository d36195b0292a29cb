#pragma once
// The one way native code reaches Java. Every Java call of the host goes
// through an IJavaVM: the JNI implementation on Android, a simulated Java side
// on Linux. Failures on the Java side (a missing class, method or field, or
// an exception thrown by the Java code) are raised as JavaException.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/android/java_value.h"

namespace android {

// A loaded Java class, kept for as long as a copy exists.
struct JavaClassRef {
  std::shared_ptr<JavaHandle> handle;
  std::string name;  // "com.example.Util"

  explicit operator bool() const { return handle != nullptr; }
};

class IJavaVM {
 public:
  virtual ~IJavaVM() = default;

  // `className` in Java's dotted form.
  virtual JavaClassRef FindClass(std::string_view className) = 0;

  // The signature is derived from the arguments' types and `returns`; a void
  // method gives JavaNull.
  virtual JavaValue CallStatic(const JavaClassRef& cls, std::string_view method, std::span<const JavaValue> args,
                               const JavaType& returns) = 0;

  virtual JavaValue GetStaticField(const JavaClassRef& cls, std::string_view field, const JavaType& type) = 0;

  virtual JavaObjectRef NewObject(const JavaClassRef& cls, std::span<const JavaValue> args) = 0;

  // Instance method of the object's run-time class (overrides included).
  virtual JavaValue CallMethod(const JavaObjectRef& object, std::string_view method,
                               std::span<const JavaValue> args, const JavaType& returns) = 0;

  // The instance method `method` of `declaring` with the signature "([B)I",
  // called with a new Java byte array of buffer.size() bytes that the Java
  // side fills (as InputStream.read does); the array's bytes come back in
  // `buffer` and the method's int is the result.
  virtual std::int32_t CallFillingBytes(const JavaObjectRef& object, const JavaClassRef& declaring,
                                        std::string_view method, JavaBytes& buffer) = 0;
};

}  // namespace android
