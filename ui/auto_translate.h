#pragma once
// Marks a UI text as translated: it shows its key's text in the current
// language with the language's font, and is refreshed on every change.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"

class AutoTranslate : public engine::Component {
 public:
  static constexpr const char* TypeFullName() { return "AutoTranslate"; }

  std::string TextKey;
  bool AutoAdjustSize = true;
  engine::HorizontalWrapMode OriAlignH = engine::HorizontalWrapMode::Wrap;
  bool HasAdjustSize = false;

  void SetTextByKey(const std::string& textKey);
  // Keys shorter than three characters change nothing.
  void ChangeLanguage();
  void ChangeFont();
  // Once per component: font size max(16, floor(size * scale) - 2).
  void ScaleText(float scale);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Text& RequireText() const;
};
