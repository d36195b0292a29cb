#pragma once
// The module loader over the script bundle: every path reads as the whole
// bundle text, which is fixed when the loader is made.
#include <optional>
#include <string>

#include "platform/js/module_loader.h"

class JsLoaderFromCode : public js::IModuleLoader {
 public:
  explicit JsLoaderFromCode(std::optional<std::string> jsCode) : _jsCode(std::move(jsCode)) {}

  // Present whatever the path, as long as there is a bundle (an empty one counts).
  bool FileExists(const std::string&) override { return _jsCode.has_value(); }
  std::optional<std::string> ReadFile(const std::string&, std::string& debugpath) override {
    debugpath.clear();
    return _jsCode;
  }

 private:
  const std::optional<std::string> _jsCode;
};
