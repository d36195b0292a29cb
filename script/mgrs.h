#pragma once
// The facade through which scripts and host code reach the host's singletons.
class WebRequestMgr;

class Mgrs {
 public:
  // The web request service, created on first use.
  static WebRequestMgr* WebRequest();
};
