/*
 * Keeps a UI text in step with the current language. OnCreate registers the component with the
 * language manager and applies text and font; OnDestroy takes it out again.
 */
#include "ui/auto_translate.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine_log.h"
#include "runtime/errors.h"
#include "ui/language_manager.h"

engine::Text& AutoTranslate::RequireText() const {
  engine::Text* text = Get<engine::Text>();
  if (!text) throw runtime::NullReferenceError("AutoTranslate on \"" + Name() + "\" has no UI text");
  return *text;
}

void AutoTranslate::OnCreate() {
  // The set holds a raw pointer, so OnDestroy must erase it. Registration stands outside the try:
  // a component whose first refresh fails is logged and stays registered.
  LanguageManager::GetInstance()->languageSet.insert(this);
  try {
    ChangeLanguage();
    ChangeFont();
    OriAlignH = RequireText().horizontalOverflow;
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
  }
}

void AutoTranslate::OnDestroy() {
  if (LanguageManager* manager = LanguageManager::Existing()) manager->languageSet.erase(this);
}

void AutoTranslate::SetTextByKey(const std::string& textKey) {
  TextKey = textKey;
  ChangeLanguage();
}

void AutoTranslate::ChangeLanguage() {
  // The key's length in 16-bit units: one per UTF-8 lead byte, two for a
  // character beyond the basic plane.
  size_t units = 0;
  for (unsigned char c : TextKey) {
    // Continuation bytes (10xxxxxx) add nothing, and lead bytes from 0xF0 start four-byte
    // characters, which count two. Two three-byte characters are 2 units and are skipped; "ab"
    // plus a four-byte character is 4 and passes.
    if ((c & 0xC0) != 0x80) units += (c >= 0xF0) ? 2 : 1;
  }
  if (units < 3) return;
  engine::Text& text = RequireText();
  text.horizontalOverflow = OriAlignH;
  text.SetText(LanguageManager::GetInstance()->GetGameText(TextKey));
}

void AutoTranslate::ChangeFont() {
  engine::Text& text = RequireText();
  text.font = LanguageManager::GetInstance()->GetGameFont();
  text.SetVerticesDirty();
}

void AutoTranslate::ScaleText(float scale) {
  if (!AutoAdjustSize || HasAdjustSize) return;
  if (engine::Text* text = Get<engine::Text>()) {
    // Size 40 at scale 0.75 gives 30 - 2 = 28; size 20 gives 13, which is raised to 16.
    text->fontSize = std::max(16, static_cast<int>(std::floor(static_cast<float>(text->fontSize) * scale)) - 2);
    text->SetVerticesDirty();
  }
  HasAdjustSize = true;
}
