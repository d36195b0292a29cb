#pragma once
// Main-thread messages: text messages addressed to a scene object by name,
// posted from any thread and delivered on the main thread at the start of the
// next frame (the frame driver's pre-frame step), in the order posted.
//
// Delivery finds the first active object of that name (Scenes::FindFirstActive)
// and offers the message to each of its components' ReceiveMessage, in
// component order; every component that wants it may handle it. A message no
// object or component handles is logged as a warning and dropped.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class MainThreadMessages {
 public:
  // Thread-safe.
  static void Post(std::string objectName, std::string method, std::string text);
  static size_t PendingCount();

  // Delivers what was posted before the call; messages posted while
  // delivering wait for the next call. Main thread only.
  static void Deliver();

  // Puts Deliver into the frame driver's pre-frame hooks (once; again after
  // the engine reset cleared the hooks).
  static void InstallFrameHook();

  // Drops pending messages.
  static void ResetForTests();
};

}  // namespace engine
