#pragma once
// A Java exception seen from native code: the Java class of the throwable and
// its message. Missing classes, methods and fields arrive as this too.
#include <stdexcept>
#include <string>

namespace android {

class JavaException : public std::runtime_error {
 public:
  JavaException(std::string javaClass, std::string message)
      : std::runtime_error(javaClass + ": " + message),
        javaClass_(std::move(javaClass)),
        message_(std::move(message)) {}

  const std::string& JavaClass() const { return javaClass_; }
  const std::string& Message() const { return message_; }

 private:
  std::string javaClass_;
  std::string message_;
};

inline constexpr const char* kClassNotFound = "java.lang.ClassNotFoundException";
inline constexpr const char* kNoSuchMethod = "java.lang.NoSuchMethodError";
inline constexpr const char* kNoSuchField = "java.lang.NoSuchFieldError";
inline constexpr const char* kNoJava = "java.lang.UnsatisfiedLinkError";

}  // namespace android
