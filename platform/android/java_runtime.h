#pragma once
// The process's Java access. On Android the start-up code installs the JNI
// implementation; tests and the Linux demo install the simulated Java side;
// elsewhere there is none and every use raises a JavaException.
#include <memory>
#include <string>

#include "platform/android/java_vm.h"

namespace android {

class JavaRuntime {
 public:
  static void Install(std::shared_ptr<IJavaVM> vm);
  static void Uninstall();
  static bool Available();
  // The installed access; throws JavaException (kNoJava) when there is none.
  static std::shared_ptr<IJavaVM> Require();
};

// The application's Android player class, whose static field "currentActivity"
// holds the running activity. A setting, because the class belongs to the
// application package built around the host.
class PlayerActivity {
 public:
  static inline constexpr const char* kDefaultClassName = "com.tavrin.host.PlayerActivity";
  static inline constexpr const char* kField = "currentActivity";
  static inline constexpr const char* kActivityClass = "android.app.Activity";

  static std::string ClassName();
  static void SetClassName(std::string className);

  // Reads the field now; JavaNull when no activity is running.
  static JavaValue Current(IJavaVM& vm);
};

}  // namespace android
