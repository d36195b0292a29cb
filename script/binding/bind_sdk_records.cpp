// The SDK records the scripts construct and fill: a constructor and a read
// and a write entry per field.
#include "script/binding/bind_sdk_support.h"
#include "script/binding/class_builder.h"
#include "sdk/records/request_records.h"

namespace binding::sdklib {

using namespace VQ::SDK;

// Binds the plain data records that scripts exchange with the SDK. The records share one pattern:
// an empty constructor followed by fields, so a script creates a record and then fills it in. None
// names a base, so their tables do not depend on one another's order. The VQ.SDK prefix is part of
// the registered name and mirrors the C++ namespace.
BindingTable SDKDataTable() {
  return Class<SDKData>("VQ.SDK.SDKData")
      .Ctor<>()
      .Field<&SDKData::appid>("appid")
      .Field<&SDKData::version>("version")
      .Field<&SDKData::uid>("uid")
      .Field<&SDKData::token>("token")
      .Field<&SDKData::openId>("openId")
      .Build();
}

// A new member of the C++ record stays invisible to scripts until it gets a Field entry here;
// nothing in the table lists members by itself.
BindingTable Send_InitDataTable() {
  return Class<Send_InitData>("VQ.SDK.Send_InitData")
      .Ctor<>()
      .Field<&Send_InitData::channelAppid>("channelAppid")
      .Field<&Send_InitData::orviAppid>("orviAppid")
      .Field<&Send_InitData::package>("package")
      .Field<&Send_InitData::version>("version")
      .Field<&Send_InitData::adID>("adID")
      .Field<&Send_InitData::trackID>("trackID")
      .Field<&Send_InitData::trackServer>("trackServer")
      .Field<&Send_InitData::payID>("payID")
      .Build();
}

// Has the same two field names as Request_GetCloudObject but is a separate C++ type with its own
// table, so a change to one does not carry over to the other.
BindingTable Send_SaveCloudObjectTable() {
  return Class<Send_SaveCloudObject>("VQ.SDK.Send_SaveCloudObject")
      .Ctor<>()
      .Field<&Send_SaveCloudObject::data>("data")
      .Field<&Send_SaveCloudObject::ver>("ver")
      .Build();
}

BindingTable Request_Common_OneStringTable() {
  return Class<Request_Common_OneString>("VQ.SDK.Request_Common_OneString")
      .Ctor<>()
      .Field<&Request_Common_OneString::content>("content")
      .Build();
}

BindingTable Request_GetCloudObjectTable() {
  return Class<Request_GetCloudObject>("VQ.SDK.Request_GetCloudObject")
      .Ctor<>()
      .Field<&Request_GetCloudObject::data>("data")
      .Field<&Request_GetCloudObject::ver>("ver")
      .Build();
}

BindingTable Request_GetTimeStampTable() {
  return Class<Request_GetTimeStamp>("VQ.SDK.Request_GetTimeStamp")
      .Ctor<>()
      .Field<&Request_GetTimeStamp::timeStamp>("timeStamp")
      .Build();
}

// The map is bound as a single field, so its keys are not script members of the record itself; a
// script goes through mapData to reach them.
BindingTable Request_MapData_StringStringTable() {
  return Class<Request_MapData_StringString>("VQ.SDK.Request_MapData_StringString")
      .Ctor<>()
      .Field<&Request_MapData_StringString::mapData>("mapData")
      .Build();
}

// Scripts must use the field names exactly as quoted, lable included. Changing a quoted name still
// compiles but breaks the scripts that use the old one.
BindingTable Request_WordFilterResultTable() {
  return Class<Request_WordFilterResult>("VQ.SDK.Request_WordFilterResult")
      .Ctor<>()
      .Field<&Request_WordFilterResult::bPass>("bPass")
      .Field<&Request_WordFilterResult::suggest>("suggest")
      .Field<&Request_WordFilterResult::lable>("lable")
      .Build();
}

// Binding does no checking across fields: the table accepts a record with some of them unset, so
// whoever fills it is responsible for completeness.
BindingTable MidasPayRequestParamTable() {
  return Class<MidasPayRequestParam>("VQ.SDK.MidasPayRequestParam")
      .Ctor<>()
      .Field<&MidasPayRequestParam::currencyType>("currencyType")
      .Field<&MidasPayRequestParam::mode>("mode")
      .Field<&MidasPayRequestParam::offerId>("offerId")
      .Field<&MidasPayRequestParam::outTradeNo>("outTradeNo")
      .Field<&MidasPayRequestParam::buyQuantity>("buyQuantity")
      .Field<&MidasPayRequestParam::env>("env")
      .Field<&MidasPayRequestParam::platform>("platform")
      .Field<&MidasPayRequestParam::zoneId>("zoneId")
      .Build();
}

// The alias shortens the member pointers and has no effect on the script side, where the full
// quoted name is registered.
BindingTable OpenCustomerServiceConversationParamTable() {
  using P = OpenCustomerServiceConversationParam;
  return Class<P>("VQ.SDK.OpenCustomerServiceConversationParam")
      .Ctor<>()
      .Field<&P::showMessageCard>("showMessageCard")
      .Field<&P::sessionFrom>("sessionFrom")
      .Field<&P::sendMessageTitle>("sendMessageTitle")
      .Field<&P::sendMessagePath>("sendMessagePath")
      .Field<&P::sendMessageImg>("sendMessageImg")
      .Build();
}

}  // namespace binding::sdklib
