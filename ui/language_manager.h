#pragma once
// The current language, its text table and font.
#include "runtime/singletons/mono_singleton.h"

class LanguageManager : public Utils::MonoSingleton<LanguageManager> {
 public:
  static constexpr const char* TypeFullName() { return "LanguageManager"; }

  // Loads the current language's text table and font once the package is ready.
  void StartInit();
  bool InitStarted() const { return initStarted_; }

 private:
  bool initStarted_ = false;
};
