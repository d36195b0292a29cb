#pragma once
#include <memory>

// The facade through which scripts and host code reach the host's
// singletons; each getter creates its singleton the way its base does.
// Services that have no implementation in this host are reached as null
// from the scripts (see the binding of Mgrs).
class WebRequestMgr;
class LanguageManager;
class QuorvToAndroid;
class AndroidBridgeMgr;
class CameraMgr;
class RedDotManager;
class TextTipManager;
class AssetsUpdateMgr;
class ScreenCaptureMgr;
class MouseSimulator;
namespace Utils {
class ResourceHelper;
}

class Mgrs {
 public:
  static WebRequestMgr* WebRequest();
  static LanguageManager* LanguageMgr();
  static QuorvToAndroid* Sdk_AndroidBridge();
  static AndroidBridgeMgr* AndroidBridge();
  static CameraMgr* CamMgr();
  static RedDotManager* RedDotMgr();
  static TextTipManager* TextTipMgr();
  static ScreenCaptureMgr* ScreenCapture();
  // The older asset-check updater; creating it starts a check.
  static AssetsUpdateMgr* AssetsMgr();
  // The older bundle loader (no members for the scripts).
  static std::shared_ptr<Utils::ResourceHelper> Resource();
  // The guide's simulated mouse.
  static MouseSimulator* VirtualMouse();
};
