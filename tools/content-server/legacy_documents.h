#pragma once
// The older asset-check updater's documents, written into the served folder
// once the server's address is known:
//   resurl.html                         the resource-URL document, its "bundle"
//                                       naming <base>/<folder> enciphered
//   <folder>/<appVersion>/abversion.txt the remote version list of the bundles
//   <folder>/<appVersion>/<bundle>      the bundles themselves
// Fields are enciphered as the updater reads them:
//   Base64(Base64(AES-128-ECB-PKCS7(text))) with the 16-byte key.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace content_server {

struct LegacyDocumentOptions {
  std::filesystem::path bundles;  // the bundle files to publish
  std::string appVersion = "5.3.4";
  std::string newestAppVersion;   // the document's "appversion"; empty: appVersion
  std::string appUrl;
  std::string indexUrl;           // enciphered into "index" when not empty
  std::string key = "7be4d05c93a1f826";
  std::string folder = "legacy";
  // "hotbundles" members in order; none: the member is left out.
  std::vector<std::pair<std::string, std::vector<std::string>>> hotbundles;
};

std::string EncipherField(const std::string& text, const std::string& key);
// Upper-case hexadecimal MD5 of a file's bytes.
std::string FileMd5(const std::filesystem::path& file);
// A version list ("AppVersion", "SupportAppVersions", "AssetBundleMD5Infoes")
// of every regular file in the folder, by name order.
std::string VersionListOf(const std::filesystem::path& folder, const std::string& appVersion);
// Throws std::runtime_error when the bundle folder cannot be read or a
// document cannot be written.
void WriteLegacyDocuments(const std::filesystem::path& root, const std::string& baseUrl,
                          const LegacyDocumentOptions& options);

}  // namespace content_server
