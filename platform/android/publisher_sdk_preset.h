#pragma once
// The publisher's Android SDK as the simulated Java side plays it: the bridge
// class and the utility class with every static method the host calls, the
// player class with its current activity, and the media scanner. By default
// every call is only recorded; a test queues canned answers for the next call
// of a method or answers the last call by hand, and the answer arrives as an
// engine message to the object and method named in that call.
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/android/simulated_java.h"

namespace android {

class PublisherSdkPreset {
 public:
  static inline constexpr const char* kBridgeClass = "com.orvi.sdk.OrviBridgeUtil";
  static inline constexpr const char* kUtilClass = "com.orvi.sdk.SDKUtil";
  static inline constexpr const char* kMediaScannerClass = "android.media.MediaScannerConnection";
  // The run-time class of the simulated activity.
  static inline constexpr const char* kActivityRuntimeClass = "com.tavrin.host.GameActivity";

  // One static method of the SDK: where its answer goes (argument positions
  // of the receiving object and method names, -1 when it never answers).
  struct Method {
    const char* className;
    const char* name;
    const char* signature;
    int objectArg;
    int methodArg;
  };
  static std::span<const Method> Methods();

  // Defines everything on `java`, and the player class's current activity.
  explicit PublisherSdkPreset(SimulatedJava& java);

  // The running activity (declared as android.app.Activity).
  JavaObjectRef Activity() const { return activity_; }
  // A method of the activity that scripts may call by name.
  void DefineActivityMethod(const std::string& name, const std::string& signature,
                            SimulatedJava::MethodHandler handler = {});

  // Texts for the next call of a method: each queued entry answers one call,
  // with one message per text (several for the stages of a rewarded video).
  void QueueAnswer(const std::string& className, const std::string& method, std::string text);
  void QueueAnswers(const std::string& className, const std::string& method, std::vector<std::string> texts);
  // Answers the most recent call of the method; throws std::logic_error when
  // it was never called or never answers.
  void AnswerLast(const std::string& className, const std::string& method, const std::string& text);
  std::size_t QueuedAnswers(const std::string& className, const std::string& method) const;

 private:
  void Called(const Method& method, const std::vector<JavaValue>& args);
  static const Method& Find(const std::string& className, const std::string& method);

  SimulatedJava& java_;
  JavaObjectRef activity_;
  mutable std::mutex mutex_;
  std::map<std::string, std::deque<std::vector<std::string>>> queued_;  // key: class + "." + method
};

}  // namespace android
