/*
 * Forwards every getter to the accessor of one singleton class and stores nothing itself, so when
 * an instance is created, and how long it lives, stays that class's affair. The full class headers
 * are included here, which lets callers of the facade get by with forward declarations.
 */
#include "script/mgrs.h"

#include "boot/legacy_update/assets_update_mgr.h"
#include "boot/legacy_update/resource_helper.h"
#include "boot/web_request_mgr.h"
#include "sdk/android_util/android_bridge_mgr.h"
#include "sdk/android_util/quorv_to_android.h"
#include "scene/camera_mgr.h"
#include "sdk/screen_capture/screen_capture_mgr.h"
#include "ui/language_manager.h"
#include "ui/guide/mouse_simulator.h"
#include "ui/red_dot/red_dot_manager.h"
#include "ui/text_tip/text_tip_manager.h"

WebRequestMgr* Mgrs::WebRequest() { return WebRequestMgr::GetInstance(); }
LanguageManager* Mgrs::LanguageMgr() { return LanguageManager::GetInstance(); }
QuorvToAndroid* Mgrs::Sdk_AndroidBridge() { return QuorvToAndroid::GetInstance(); }
AndroidBridgeMgr* Mgrs::AndroidBridge() { return AndroidBridgeMgr::GetInstance(); }
CameraMgr* Mgrs::CamMgr() { return CameraMgr::GetInstance(); }
ScreenCaptureMgr* Mgrs::ScreenCapture() { return ScreenCaptureMgr::GetInstance(); }
RedDotManager* Mgrs::RedDotMgr() { return RedDotManager::Singleton(); }
// This accessor yields a reference, not a pointer, so its address is taken to match the other
// getters.
TextTipManager* Mgrs::TextTipMgr() { return &TextTipManager::Singleton(); }
AssetsUpdateMgr* Mgrs::AssetsMgr() { return AssetsUpdateMgr::GetInstance(); }
// The caller gets a shared_ptr and so shares ownership while holding it.
std::shared_ptr<Utils::ResourceHelper> Mgrs::Resource() { return Utils::ResourceHelper::GetInstance(); }
MouseSimulator* Mgrs::VirtualMouse() { return MouseSimulator::GetInstance(); }
