/*
 * Passes the scene's tip templates to the shared manager, skipping empty references; registering
 * hides each one.
 */
#include "ui/text_tip/text_tip_initer.h"

#include "ui/text_tip/text_tip_manager.h"

void TextTipIniter::OnCreate() {
  TextTipManager& manager = TextTipManager::Singleton();
  if (defaultTip) manager.SetDefaultTextTip(defaultTip.Get());
  for (const auto& tip : list) {
    if (tip) manager.SetTextType(tip->type, tip.Get());
  }
}
