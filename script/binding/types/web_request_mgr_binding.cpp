// WebRequestMgr: the five starting operations, the instance routine and the
// four static routines. It is a component singleton: scripts get it from the
// host (the manager facade), not by construction.
#include "boot/web_request_mgr.h"
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"

namespace binding::types {

BindingTable WebRequestMgrTable() {
  return Class<WebRequestMgr>("WebRequestMgr")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&WebRequestMgr::StartHttpRequest>("StartHttpRequest")
      .Method<&WebRequestMgr::StartPostRequest>("StartPostRequest")
      .Method<&WebRequestMgr::StartPostRequest2>("StartPostRequest2")
      .Method<&WebRequestMgr::StartGetRequest>("StartGetRequest")
      .Method<&WebRequestMgr::StartGetRequest2>("StartGetRequest2")
      .Method<&WebRequestMgr::HttpRequest>("HttpRequest")
      .Static<&WebRequestMgr::QuorvWebRequestPost>("QuorvWebRequestPost")
      .Static<&WebRequestMgr::QuorvWebRequestGet>("QuorvWebRequestGet")
      .Static<&WebRequestMgr::QuorvWebRequestPos2>("QuorvWebRequestPos2")
      .Static<&WebRequestMgr::QuorvWebRequestGet2>("QuorvWebRequestGet2")
      .Build();
}

}  // namespace binding::types
