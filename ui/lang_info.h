#pragma once
// One language's record: its static texts from the built-in language
// configuration, joined later by its text table and font from the package.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/text/font.h"

// One member of the built-in "InScriptLanguageConfig".
struct InScirptLanguageObject {
  std::string type;
  std::string isOpen;
  std::string fontName;
  std::string configName;
  std::string title;
  std::string content;
  std::string sure;
  std::string quit;
  std::string loadingProgress;
  std::string loadingCheckNet;
  std::string loadingLogining;
  std::string loadingLoadingScren;
};

class LangInfo {
 public:
  LangInfo() = default;
  explicit LangInfo(const InScirptLanguageObject& config)
      : isOpen_(config.isOpen == "1"), gameTextKey_(config.configName), gameFontKey_(config.fontName),
        StaticConfig(config) {}

  bool IsOpen() const { return isOpen_; }
  const std::string& GameTextKey() const { return gameTextKey_; }
  const std::string& GameFontKey() const { return gameFontKey_; }

 private:
  bool isOpen_ = false;
  std::string gameTextKey_;
  std::string gameFontKey_;

 public:
  std::shared_ptr<engine::Font> LangFont;
  InScirptLanguageObject StaticConfig;
  // None until the language's text table is loaded.
  std::optional<std::map<std::string, std::string>> GameText;
};
