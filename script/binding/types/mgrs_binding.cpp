// Mgrs: the eleven service getters as static read-only properties. The older
// resource helper crosses as a handle without members.
#include "boot/legacy_update/assets_update_mgr.h"
#include "boot/legacy_update/resource_helper.h"
#include "boot/web_request_mgr.h"
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"
#include "script/mgrs.h"
#include "sdk/android_util/android_bridge_mgr.h"
#include "sdk/android_util/quorv_to_android.h"
#include "scene/camera_mgr.h"
#include "sdk/screen_capture/screen_capture_mgr.h"
#include "ui/language_manager.h"
#include "ui/guide/mouse_simulator.h"
#include "ui/red_dot/red_dot_manager.h"
#include "ui/text_tip/text_tip_manager.h"

namespace binding::types {

// The quoted name is what scripts use and the template argument is the host getter behind it, so a
// getter can be renamed in C++ without touching scripts, while changing the string breaks them.
// kOwnTables lists this maker after WebRequestMgrTable and the engine types.
BindingTable MgrsTable() {
  // Without a constructor a script cannot make a Mgrs object; the properties are static, so they
  // are read from the class itself.
  return Class<Mgrs>("Mgrs")
      .NoCtor()
      .StaticProperty<&Mgrs::Resource>("Resource")
      .StaticProperty<&Mgrs::Sdk_AndroidBridge>("Sdk_AndroidBridge")
      .StaticProperty<&Mgrs::AndroidBridge>("AndroidBridge")
      .StaticProperty<&Mgrs::ScreenCapture>("ScreenCapture")
      .StaticProperty<&Mgrs::CamMgr>("CamMgr")
      .StaticProperty<&Mgrs::AssetsMgr>("AssetsMgr")
      .StaticProperty<&Mgrs::VirtualMouse>("VirtualMouse")
      .StaticProperty<&Mgrs::WebRequest>("WebRequest")
      .StaticProperty<&Mgrs::RedDotMgr>("RedDotMgr")
      .StaticProperty<&Mgrs::TextTipMgr>("TextTipMgr")
      .StaticProperty<&Mgrs::LanguageMgr>("LanguageMgr")
      .Build();
}

}  // namespace binding::types
