#pragma once
// The base of a platform adapter: the handlers it binds on the SDK request
// bus, and the reply operations that adapters and the scripts' own handlers
// use to answer a request.
#include <string>

#include "sdk/sdk_enums.h"
#include "sdk/sdk_param.h"

namespace VQ::SDK {

class SdkAdapterBase {
 public:
  virtual ~SdkAdapterBase() = default;

  virtual ESdkType sdkType() const = 0;
  virtual void BindMessageHandler() = 0;
  // Replies 1 without data.
  virtual void Init(const SdkParamPtr& client);
  // Replies 1 with a Request_PrivacyDialogData that shows the dialog on every
  // platform but Android (by the "game_platform" preference).
  virtual void ShowPrivacyDialog(const SdkParamPtr& client);
  // Replies 1 with the fixed sandbox login.
  virtual void Login(const SdkParamPtr& client);

  // Both call client.onResult when it is set and do nothing otherwise.
  static void SendClientMessage(const SdkParamPtr& client, const SdkRequestData& data);
  static void SendClientMessage(const SdkParamPtr& client, int code, OptText data);

  // True for an Auto request and for one of this adapter's kind.
  bool CanHandleMsg(const SdkParamBase& sdkData) const;

  static constexpr const char* kSandboxLogin =
      R"({"result":"succeed","uid":"Sandbox","userId":"","third_id":"","cur_time":1689046672})";
};

}  // namespace VQ::SDK
