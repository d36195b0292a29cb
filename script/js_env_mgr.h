#pragma once
// Owner of the one script environment.
#include <string>

#include "runtime/singletons/mono_singleton.h"

class JsEnvMgr : public Utils::MonoSingleton<JsEnvMgr> {
 public:
  static constexpr const char* TypeFullName() { return "JsEnvMgr"; }

  // The text of the script bundle "main"; must be set before StartMainTs.
  std::string _jsCode;
  bool bStartMainTS = false;

  // Runs the module "main" of the bundle.
  void StartMainTs();
};
