#pragma once
// The save-text codec the scripts use for their save data:
//   text -> UTF-8 -> gzip stream -> Base64 -> XOR with the key -> Base64.
// Decompress never fails: any damage is logged on the engine's error log and
// yields "". The key and the output cap are settings of the class; the key is
// never written to any log.
#include <cstddef>
#include <string>
#include <string_view>

class GzipCompression {
 public:
  GzipCompression() = default;  // the scripts may construct one; it holds nothing

  // Throws on a failure of the compressor (nothing else can fail here).
  static std::string Compress(std::string_view input);
  static std::string Decompress(std::string_view compressedInput);

  // The key text, used from its first UTF-8 byte for every text. Texts stored
  // under one key decode only under the same key. An empty key is refused.
  static constexpr std::string_view kDefaultKey = "Kmbrq_19740312";
  static std::string Key();
  static void SetKey(std::string key);

  // Decompression stops with an error once the text would exceed this many
  // bytes, so a damaged or hostile stored text cannot exhaust memory.
  static constexpr size_t kDefaultMaxDecompressedBytes = size_t{64} << 20;
  static size_t MaxDecompressedBytes();
  static void SetMaxDecompressedBytes(size_t bytes);

  static void ResetSettingsForTests();

  // The log line of a failed Decompress, followed by the error's message.
  static constexpr std::string_view kDecompressErrorPrefix = "GzipCompression.Decompress--解压存档失败：";

 private:
  static std::string EncryptBase64(std::string_view base64String);
  static std::string DecryptBase64(std::string_view encryptedString);
};
