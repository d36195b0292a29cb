#pragma once
// The enumerations shared by the scripts and the adapter. The scripts see
// only the numbers.
#include <cstdint>

namespace VQ::SDK {

// There is no member 1.
enum class EChannelType : int32_t { Editor = 0, O_Orvi = 2, C_WX_DK = 3, C_WX_RX = 4, C_DY = 5, C_APP = 6 };
enum class EAreaType : int32_t { MainLand = 0, OverSea = 1, OverSeaKr = 2, Dravik = 3 };
enum class EPlatformType : int32_t { Android = 0, IOS = 1, WebGL = 2 };
enum class ESdkType : int32_t { Auto = 0, Editor = 1, WeChat = 2, DouYin = 3, Overseas = 4, Mianland = 5 };

// Reply codes: plain ints in the reply record.
namespace ECommonCode {
inline constexpr int Success = 1;
inline constexpr int Failed = 0;
}  // namespace ECommonCode
namespace ELoginCode {
inline constexpr int Success = 100;
inline constexpr int Success_Editor = 101;
inline constexpr int Error_Login_Failed = 110;
inline constexpr int Error_Net_Exception = 111;
inline constexpr int Error_Login_User_Ban = 112;
}  // namespace ELoginCode
namespace EPayableCode {
inline constexpr int Success = 100;
inline constexpr int Error_Payable_Fail = 101;
}  // namespace EPayableCode
namespace ECloudSave {
inline constexpr int Success = 100;
inline constexpr int Error_Net_Fail = 110;
inline constexpr int Error_NewUser = 111;
inline constexpr int Error_Analyze_Fail = 112;
}  // namespace ECloudSave
namespace EVideoCode {
inline constexpr int Success_Play_Started = 100;
inline constexpr int Success_Play_Finished = 101;
inline constexpr int Success_Play_Closed = 102;
inline constexpr int Success_Play_Clicked = 103;
inline constexpr int Success_Editor_Finished = 104;
inline constexpr int Error_Play_Fail = 110;
}  // namespace EVideoCode

}  // namespace VQ::SDK
