#include "script/mgrs.h"

#include "boot/web_request_mgr.h"

WebRequestMgr* Mgrs::WebRequest() { return WebRequestMgr::GetInstance(); }
