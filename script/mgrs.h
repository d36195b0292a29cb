#pragma once
// The facade through which scripts and host code reach the host's
// singletons; each getter creates its singleton the way its base does.
class WebRequestMgr;
class LanguageManager;

class Mgrs {
 public:
  static WebRequestMgr* WebRequest();
  static LanguageManager* LanguageMgr();
};
