#pragma once
// The callback object of the publisher SDK: the SDK answers a request by a
// main-thread message (object "SDKComponent_Orvi", method, text). Each
// receiving method writes its log line (secrets masked), converts the text
// and hands the result to the adapter's answer handler of its kind. A text
// that does not convert leaves the method with a FormatError; the message
// delivery logs it and the parked request waits for the next answer.
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace VQ::SDK {

class SDKComponent_Orvi : public engine::Component {
 public:
  struct Receiver {
    const char* method;
    const char* logPrefix;  // null: the answer is not logged
    void (*handOver)(const std::string& text);
  };
  // The 19 receiving methods.
  static std::span<const Receiver> Receivers();

  SDKComponent_Orvi() : engine::Component(engine::StepMask::None) {}

  bool ReceiveMessage(std::string_view method, std::string_view text) override;

  // One receiving method by name, as the message delivery calls it; false
  // when there is no such method.
  static bool Receive(std::string_view method, const std::string& text);
};

}  // namespace VQ::SDK
