#pragma once
// The keys of the SDK request bus. Each key's value is its own name, so the
// list below is written once and yields both the named constants and the
// ordered table. Note "MSG_SDK_Event_PlayerGrade": its prefix is upper case,
// unlike every other key, and a key differing in case reaches no handler.
#include <array>
#include <string_view>

#define VQ_SDK_MESSAGE_KEYS(X)                                                                             \
  X(Msg_SDK_Init) X(Msg_SDK_GetSDKData) X(Msg_SDK_SetSDKData) X(Msg_SDK_Init_AD) X(Msg_SDK_Clear_Cache)    \
  X(Msg_SDK_GetCommonConfig) X(Msg_SDK_Login) X(Msg_SDK_FakeLogin) X(Msg_SDK_QueryDevice)                  \
  X(Msg_SDK_BindQuery) X(Msg_SDK_BindOn) X(Msg_SDK_BindChange) X(Msg_SDK_Get_LoginRecord)                  \
  X(Msg_SDK_Set_LoginRecord) X(Msg_SDK_PushGameData) X(Msg_SDK_PullGameData) X(Msg_SDK_DeleteGameData)     \
  X(Msg_SDK_SaveLocalGameData) X(Msg_SDK_WriteFile) X(Msg_SDK_ReadFile) X(Msg_SDK_Share) X(Msg_SDK_JoinQQ) \
  X(Msg_SDK_WebJump) X(Msg_SDK_Get_AllProduct) X(Msg_SDK_CreateOrder) X(Msg_SDK_GetOrder)                  \
  X(Msg_SDK_Paypal) X(Msg_SDK_VerifyOrder) X(Msg_SDK_CastOrder) X(Msg_SDK_ServiceConver)                   \
  X(Msg_SDK_SupOrder) X(Msg_SDK_PrivacyDialog) X(Msg_SDK_GetTimeStamp) X(Msg_SDK_Get_CloudObject)          \
  X(Msg_SDK_Save_CloudObject) X(Msg_SDK_Delete_CloudObject) X(Msg_SDK_Use_CDkey)                           \
  X(Msg_SDK_Set_CDkeyState) X(Msg_SDK_Update_Sharer) X(Msg_SDK_Get_Sharer) X(Msg_SDK_Play_Video)           \
  X(Msg_SDK_GetPlatform) X(Msg_SDK_QuitGame) X(Msg_SDK_RestartGame) X(Msg_SDK_Event_Track)                 \
  X(Msg_SDK_Event_AFTrack) X(Msg_SDK_Event_TETrack) X(Msg_SDK_Event_FBTrack)                               \
  X(Msg_SDK_Event_FaceBookTrack) X(Msg_SDK_GetChannel) X(MSG_SDK_Event_PlayerGrade)                        \
  X(Msg_SDK_Event_GMStatus) X(Msg_SDK_GetLoginToken) X(Msg_SDK_GetAllLaunchOption)                         \
  X(Msg_SDK_GetSpecifiedLaunchOption) X(Msg_SDK_WordFilter) X(Msg_SDK_OnFrontend) X(Msg_SDK_OnBackend)     \
  X(Msg_SDK_RequestMidasPay) X(Msg_SDK_OpenCustomerServiceConversation)

namespace VQ::SDK {

class MessageDefine {
 public:
  MessageDefine() = default;  // the scripts may construct one; it holds nothing

#define VQ_SDK_KEY_FIELD(name) static constexpr std::string_view name = #name;
  VQ_SDK_MESSAGE_KEYS(VQ_SDK_KEY_FIELD)
#undef VQ_SDK_KEY_FIELD

  // Every key, in declaration order.
  static constexpr std::array All = {
#define VQ_SDK_KEY_ENTRY(name) name,
      VQ_SDK_MESSAGE_KEYS(VQ_SDK_KEY_ENTRY)
#undef VQ_SDK_KEY_ENTRY
  };
};

static_assert(MessageDefine::All.size() == 60);

}  // namespace VQ::SDK
