#include "script/mgrs.h"

#include "boot/web_request_mgr.h"
#include "ui/language_manager.h"

WebRequestMgr* Mgrs::WebRequest() { return WebRequestMgr::GetInstance(); }
LanguageManager* Mgrs::LanguageMgr() { return LanguageManager::GetInstance(); }
