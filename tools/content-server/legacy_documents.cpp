/*
 * Publishes a folder of bundles under a root, with a list of their sizes and MD5 digests, and
 * writes a JSON document that points to them with enciphered addresses. The list is built from the
 * published copies, so it describes the bytes in that folder. A file that cannot be opened or a
 * failed encryption throws, and whatever was written before stays on disk.
 */
#include "tools/content-server/legacy_documents.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace content_server {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

std::string Base64(const std::string& bytes) {
  // EVP_EncodeBlock also writes a closing NUL, hence the extra byte: 16 input bytes need 24
  // characters and a buffer of 25. The returned count leaves the NUL out.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // A failed open or write leaves the stream in a failed state, so this one check covers both as
  // well as the flush.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::vector<fs::path> BundleFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // The published folder may hold a list from an earlier run, which must not list itself.
    if (entry.is_regular_file() && entry.path().filename() != "abversion.txt") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps the list stable between runs.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::string EncipherField(const std::string& text, const std::string& key) {
  // OpenSSL gets only a pointer and reads 16 bytes from it, so a shorter key would be read past
  // its end.
  if (key.size() != 16) throw std::runtime_error("the key must be 16 bytes");
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so this always fits. A 5-byte text becomes 16 bytes, then 24
  // characters, then 32 after the second Base64.
  std::string out(text.size() + 16, '\0');
  int written = 0;
  int last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                         nullptr) != 1 ||
      EVP_EncryptUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), dst + written, &last) != 1) {
    throw std::runtime_error("cannot encipher");
  }
  out.resize(static_cast<size_t>(written + last));
  return Base64(Base64(out));
}

std::string FileMd5(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // High half first, so the byte 0x3A becomes "3A".
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  return hex;
}

std::string VersionListOf(const fs::path& folder, const std::string& appVersion) {
  ordered_json list = {{"AppVersion", appVersion},
                       {"SupportAppVersions", ordered_json::array({appVersion})},
                       {"AssetBundleMD5Infoes", ordered_json::array()}};
  for (const fs::path& file : BundleFiles(folder)) {
    list["AssetBundleMD5Infoes"].push_back({{"Name", file.filename().string()},
                                            {"MD5Code", FileMd5(file)},
                                            {"Bytes", std::to_string(fs::file_size(file))}});
  }
  return list.dump(1);
}

void WriteLegacyDocuments(const fs::path& root, const std::string& baseUrl, const LegacyDocumentOptions& options) {
  const fs::path published = root / options.folder / options.appVersion;
  fs::create_directories(published);
  for (const fs::path& file : BundleFiles(options.bundles)) {
    // Without overwriting, a second run would throw on the first file already there.
    fs::copy_file(file, published / file.filename(), fs::copy_options::overwrite_existing);
  }
  // Must follow the copying, since it reads the sizes and digests from the published folder.
  WriteFile(published / "abversion.txt", VersionListOf(published, options.appVersion));

  ordered_json doc = ordered_json::object();
  // With no index address the member is left out, not written empty.
  if (!options.indexUrl.empty()) doc["index"] = EncipherField(options.indexUrl, options.key);
  doc["bundle"] = EncipherField(baseUrl + "/" + options.folder, options.key);
  doc["appversion"] = options.newestAppVersion.empty() ? options.appVersion : options.newestAppVersion;
  doc["appurl"] = options.appUrl;
  if (!options.hotbundles.empty()) {
    ordered_json hot = ordered_json::object();
    for (const auto& [member, names] : options.hotbundles) hot[member] = names;
    doc["hotbundles"] = hot;
  }
  // Written last, so a failure above leaves an earlier document as it was.
  WriteFile(root / "resurl.html", doc.dump());
}

}  // namespace content_server
