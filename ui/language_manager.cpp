#include "ui/language_manager.h"

void LanguageManager::StartInit() { initStarted_ = true; }
