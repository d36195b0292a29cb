#pragma once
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

class Mgrs {
 public:
  static WebRequestMgr* WebRequest();
  static LanguageManager* LanguageMgr();
  static QuorvToAndroid* Sdk_AndroidBridge();
  static AndroidBridgeMgr* AndroidBridge();
  static CameraMgr* CamMgr();
  static RedDotManager* RedDotMgr();
};
