/*
 * Supplies the default replies of an adapter and the two static senders they go through. Each
 * handler answers before it returns, with the Success code. A null request throws, whereas a
 * request without a callback is silently left unanswered.
 */
#include "sdk/sdk_adapter_base.h"

#include "runtime/errors.h"
#include "runtime/player_prefs_ex.h"
#include "sdk/records/request_records.h"

namespace VQ::SDK {

void SdkAdapterBase::Init(const SdkParamPtr& client) { SendClientMessage(client, ECommonCode::Success, std::nullopt); }

void SdkAdapterBase::ShowPrivacyDialog(const SdkParamPtr& client) {
  Request_PrivacyDialogData dialog;
  // A missing preference reads as 0, which is Android, so the dialog stays hidden until another
  // platform is stored.
  dialog.IsShowDialog = PlayerPrefsEx::GetInt(PlayerPrefsEx::kGamePlatformKey, 0) !=
                        static_cast<int32_t>(EPlatformType::Android);
  dialog.IsCloseRepairButton = true;
  SendClientMessage(client, ECommonCode::Success, Json::ToJson(dialog, Json::Writer::Engine));
}

void SdkAdapterBase::Login(const SdkParamPtr& client) {
  SendClientMessage(client, ECommonCode::Success, std::string(kSandboxLogin));
}

void SdkAdapterBase::SendClientMessage(const SdkParamPtr& client, const SdkRequestData& data) {
  if (!client) throw runtime::NullReferenceError("SendClientMessage: the request is null");
  if (client->onResult) client->onResult(data);
}

void SdkAdapterBase::SendClientMessage(const SdkParamPtr& client, int code, OptText data) {
  if (!client) throw runtime::NullReferenceError("SendClientMessage: the request is null");
  if (client->onResult) client->onResult(SdkRequestData(code, std::move(data)));
}

bool SdkAdapterBase::CanHandleMsg(const SdkParamBase& sdkData) const {
  // An adapter of kind WeChat (2) accepts requests marked 0 or 2 and refuses 3.
  return sdkData.sdkType == ESdkType::Auto || sdkData.sdkType == sdkType();
}

}  // namespace VQ::SDK
