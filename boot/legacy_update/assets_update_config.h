#pragma once
// Settings of the asset-check updater. The component holds no state of its
// own: every setting is global to the run. The resource-URL document
// overwrites the four URL settings; Appversion changes only when a script
// writes it.
#include <string>
#include <string_view>

#include "platform/engine/component.h"

class AssetsUpdateConfig : public engine::Component {
 public:
  static constexpr const char* TypeFullName() { return "AssetsUpdateConfig"; }

  // The base URL of the default asset CDN, before any resource-URL document.
  static constexpr const char* kDefaultCdnUrl = "https://cdn.tavrinhall.example";

  static std::string VersionFile() { return "abversion.txt"; }
  static std::string HotUrl();
  static std::string SteamUrl();
  static inline std::string ServerVersionFileUrl = kDefaultCdnUrl;
  static inline std::string ServerAssetBundleUrl = kDefaultCdnUrl;
  static inline std::string AssetCheckIndexUrl;
  static inline std::string AppDownloadUrl;
  static inline std::string Appversion = "5.3.4";

  static std::string GetFileHeader() { return "jar:file://"; }
  // Backslashes become "/", trailing "/" go, one "/" is appended.
  static std::string CheckUrl(std::string_view url);

  // Where the resource-URL document is fetched, and the deciphering key and
  // IV (each 16 characters, taken as their UTF-8 bytes; the server enciphers
  // with the same).
  static inline std::string ResUrlIndexUrl = "https://res.tavrinhall.example/resurl.html";
  static inline std::string DecipherKey = "7be4d05c93a1f826";
  static inline std::string DecipherIV = "e27b0d94c1f6a358";

  // Back to the defaults above.
  static void ResetForTests();
};
