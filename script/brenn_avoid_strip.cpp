/*
 * Acquires six singletons in a fixed order as the component is created and stores them in its
 * fields.
 */
#include "script/brenn_avoid_strip.h"

#include "boot/legacy_update/assets_update_mgr.h"
#include "boot/legacy_update/resource_helper.h"
#include "scene/camera_mgr.h"
#include "sdk/android_util/quorv_to_android.h"
#include "sdk/screen_capture/screen_capture_mgr.h"
#include "ui/guide/mouse_simulator.h"

void BrennAvoidStrip::OnCreate() {
  _MouseSimulator = MouseSimulator::GetInstance();
  _ScreenCaptureMgr = ScreenCaptureMgr::GetInstance();
  _QuorvToAndroid = QuorvToAndroid::GetInstance();
  _AssetsUpdateMgr = AssetsUpdateMgr::GetInstance();
  // This field is a shared_ptr, so the component is a co-owner of the helper.
  _ResourceHelper = Utils::ResourceHelper::GetInstance();
  _CameraMgr = CameraMgr::GetInstance();
}
