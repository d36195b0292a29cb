#pragma once
// Shared pieces of the SDK's bindings: reply records crossing as copies, Java
// arguments from script values, and the tables themselves.
//
// A reply (SdkRequestData) handed to a script is a new script object of its
// own; a script passing one hands over a copy of its fields. Requests
// (SdkParam) cross as the shared object itself, so a handler answering later
// answers the very request the script sent.
//
// Java arguments: null and undefined are Java's null, booleans booleans,
// numbers that are whole and in the 32-bit range ints, other numbers
// doubles, BigInts longs, texts strings and arrays of texts string arrays.
#include <memory>

#include "platform/android/java_value.h"
#include "script/binding/binding_table.h"
#include "script/binding/convert.h"
#include "sdk/sdk_param.h"

namespace binding {

template <>
struct Converter<VQ::SDK::SdkRequestData> {
  using Data = VQ::SDK::SdkRequestData;
  static bool Fits(HostState&, v8::Local<v8::Value> v) {
    Holder* h = HostState::HolderOf(v);
    return h && detail::HolderFits<Data>(*h);
  }
  static Data From(HostState&, v8::Local<v8::Value> v) { return *static_cast<Data*>(HostState::HolderOf(v)->object); }
  static v8::Local<v8::Value> To(HostState& s, const Data& data) {
    return Converter<std::shared_ptr<Data>>::To(s, std::make_shared<Data>(data));
  }
};

template <>
struct Converter<android::JavaValue> {
  static bool Fits(HostState& s, v8::Local<v8::Value> v);
  static android::JavaValue From(HostState& s, v8::Local<v8::Value> v);
};

namespace sdklib {

BindingTable SdkMgrTable();
BindingTable MessageDefineTable();
BindingTable SdkParamBaseTable();
BindingTable SdkParamTable();
BindingTable SdkRequestDataTable();
BindingTable SdkAdapterBaseTable();

BindingTable SDKDataTable();
BindingTable Send_InitDataTable();
BindingTable Send_SaveCloudObjectTable();
BindingTable Request_Common_OneStringTable();
BindingTable Request_GetCloudObjectTable();
BindingTable Request_GetTimeStampTable();
BindingTable Request_MapData_StringStringTable();
BindingTable Request_WordFilterResultTable();
BindingTable MidasPayRequestParamTable();
BindingTable OpenCustomerServiceConversationParamTable();

BindingTable QuorvToAndroidTable();
BindingTable AndroidBridgeMgrTable();
BindingTable HttpUtilTable();
BindingTable ScreenCaptureMgrTable();

}  // namespace sdklib
}  // namespace binding
