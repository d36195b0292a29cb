#pragma once
// Types the scripts' build configuration names that have no behaviour in
// this host: a web-build tracking facade and an empty component.
#include <string>

#include "platform/engine/component.h"

class TA_Sdk_WebGL {
 public:
  static void InitSDK(const std::string& trackID, const std::string& trackServer) {}
  static void TrackEvent(const std::string& key, const std::string& data) {}
};

class WXRe : public engine::Component {
 public:
  WXRe() : engine::Component(engine::StepMask::None) {}
};
