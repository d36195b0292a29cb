#pragma once
// Receives animation-clip events and hands their text to the command delegate.
#include <string>
#include <string_view>

#include "script/components/js_behaviour.h"

class JsAnimatorEvent : public JsBehaviour {
 public:
  void OnAnimationEvent(const std::string& eventType);

  // Animation events arrive as the message "OnAnimationEvent" with the event text.
  bool ReceiveMessage(std::string_view method, std::string_view text) override;
};
