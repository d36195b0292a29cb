/*
 * Supplies the updater's folder URLs, the normalising of base URLs and a reset of the global
 * settings.
 */
#include "boot/legacy_update/assets_update_config.h"

#include "platform/engine/app.h"

std::string AssetsUpdateConfig::HotUrl() { return engine::App::PersistentDataPath(); }

std::string AssetsUpdateConfig::SteamUrl() { return engine::App::StreamingAssetsPath(); }

// For example "a\b//" becomes "a/b/", and an empty text becomes "/".
std::string AssetsUpdateConfig::CheckUrl(std::string_view url) {
  std::string out(url);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  while (!out.empty() && out.back() == '/') out.pop_back();
  out += '/';
  return out;
}

// These values must be kept equal to the initialisers in the header.
void AssetsUpdateConfig::ResetForTests() {
  ServerVersionFileUrl = kDefaultCdnUrl;
  ServerAssetBundleUrl = kDefaultCdnUrl;
  AssetCheckIndexUrl.clear();
  AppDownloadUrl.clear();
  Appversion = "5.3.4";
  ResUrlIndexUrl = "https://res.tavrinhall.example/resurl.html";
  DecipherKey = "7be4d05c93a1f826";
  DecipherIV = "e27b0d94c1f6a358";
}
