// Declares the SDK's tables when the program starts. The library's users
// link this file through its anchor symbol (see CMakeLists.txt): nothing
// else refers to it.
#include "script/binding/bind_sdk_support.h"
#include "script/binding/registry.h"

extern "C" {
extern const int tavrin_binding_sdk_tables;
const int tavrin_binding_sdk_tables = 1;
}

namespace binding::sdklib {
namespace {

using TableMaker = BindingTable (*)();
// Bases before the types built on them.
constexpr TableMaker kTables[] = {
    &SdkMgrTable,
    &MessageDefineTable,
    &SdkParamBaseTable,
    &SdkParamTable,
    &SdkRequestDataTable,
    &SDKDataTable,
    &Send_InitDataTable,
    &Send_SaveCloudObjectTable,
    &Request_Common_OneStringTable,
    &Request_GetCloudObjectTable,
    &Request_GetTimeStampTable,
    &Request_MapData_StringStringTable,
    &Request_WordFilterResultTable,
    &MidasPayRequestParamTable,
    &OpenCustomerServiceConversationParamTable,
    &SdkAdapterBaseTable,
    &QuorvToAndroidTable,
    &AndroidBridgeMgrTable,
    &HttpUtilTable,
    &ScreenCaptureMgrTable,
};

const bool kDeclared = [] {
  for (TableMaker make : kTables) Registry::Add(make());
  return true;
}();

}  // namespace
}  // namespace binding::sdklib
