/*
 * Collects the messages the simulated Java side posts, under a lock, so a test can compare them in
 * order.
 */
#pragma once
// Catches what the simulated Java side sends back, to check where answers go.
#include <mutex>
#include <string>
#include <vector>

#include "platform/android/simulated_java.h"

namespace android::testing {

struct PostedMessage {
  std::string object;
  std::string method;
  std::string text;
  bool operator==(const PostedMessage&) const = default;
};

inline void PrintTo(const PostedMessage& m, std::ostream* out) {
  *out << m.object << "." << m.method << "(\"" << m.text << "\")";
}

class MessageRecorder {
 public:
  // The returned function keeps a pointer to this recorder, so the recorder must outlive whatever
  // holds the function.
  MessagePoster Poster() {
    return [this](const std::string& o, const std::string& m, const std::string& t) {
      std::lock_guard lock(mutex_);
      messages_.push_back({o, m, t});
    };
  }
  std::vector<PostedMessage> Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<PostedMessage> messages_;
};

}  // namespace android::testing
