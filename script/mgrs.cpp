#include "script/mgrs.h"

#include "boot/web_request_mgr.h"
#include "sdk/android_util/android_bridge_mgr.h"
#include "sdk/android_util/quorv_to_android.h"
#include "ui/language_manager.h"

WebRequestMgr* Mgrs::WebRequest() { return WebRequestMgr::GetInstance(); }
LanguageManager* Mgrs::LanguageMgr() { return LanguageManager::GetInstance(); }
QuorvToAndroid* Mgrs::Sdk_AndroidBridge() { return QuorvToAndroid::GetInstance(); }
AndroidBridgeMgr* Mgrs::AndroidBridge() { return AndroidBridgeMgr::GetInstance(); }
