#include "runtime/codecs/gzip_compression.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "platform/engine/engine_log.h"
#include "runtime/codecs/gzip_stream.h"
#include "runtime/errors.h"
#include "runtime/text/base64.h"
#include "runtime/text/utf.h"

namespace {

struct GzipSettings {
  std::mutex mutex;
  std::string key{GzipCompression::kDefaultKey};
  std::atomic<size_t> max_output{GzipCompression::kDefaultMaxDecompressedBytes};
};

GzipSettings& Settings() {
  static GzipSettings settings;
  return settings;
}

// Byte i XOR key byte (i mod key length), in place; its own inverse. The key
// is laid out repeated into a block of whole keys, and the text is XORed with
// that block eight bytes at a time: the layer runs over the whole stored text.
std::string XorWithKey(std::string bytes, const std::string& key) {
  const size_t n = key.size();
  const size_t repeats = (256 + n - 1) / n;
  std::string block;
  block.reserve(repeats * n);
  for (size_t r = 0; r < repeats; ++r) block += key;
  char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const size_t len = std::min(left, block.size());
    size_t i = 0;
    for (; i + 8 <= len; i += 8) {
      uint64_t word, mask;
      std::memcpy(&word, p + i, 8);
      std::memcpy(&mask, block.data() + i, 8);
      word ^= mask;
      std::memcpy(p + i, &word, 8);
    }
    for (; i < len; ++i) p[i] = static_cast<char>(p[i] ^ block[i]);
    p += len;
    left -= len;
  }
  return bytes;
}

}  // namespace

std::string GzipCompression::Key() {
  std::lock_guard lock(Settings().mutex);
  return Settings().key;
}

void GzipCompression::SetKey(std::string key) {
  if (key.empty()) throw runtime::ArgumentError("the gzip text key must not be empty");
  std::lock_guard lock(Settings().mutex);
  Settings().key = std::move(key);
}

size_t GzipCompression::MaxDecompressedBytes() { return Settings().max_output.load(); }
void GzipCompression::SetMaxDecompressedBytes(size_t bytes) { Settings().max_output = bytes; }

void GzipCompression::ResetSettingsForTests() {
  SetKey(std::string(kDefaultKey));
  SetMaxDecompressedBytes(kDefaultMaxDecompressedBytes);
}

std::string GzipCompression::Compress(std::string_view input) {
  // The host's strings are UTF-8 already; sanitising maps lone surrogates
  // that came through a script as U+FFFD, as the UTF-8 encoder would.
  std::string stream = codecs::GzipBytes(text::SanitizeUtf8(input));
  return EncryptBase64(text::Base64Encode(stream));
}

std::string GzipCompression::Decompress(std::string_view compressedInput) {
  try {
    std::string inner = DecryptBase64(compressedInput);
    auto stream = text::Base64Decode(inner);
    if (!stream) throw std::runtime_error("the inner text is not Base64 (wrong key or damaged text)");
    return text::SanitizeUtf8(codecs::GunzipBytes(*stream, MaxDecompressedBytes()));
  } catch (const std::exception& e) {
    std::string line(kDecompressErrorPrefix);
    line += e.what();
    engine::EngineLog::Error(line);
  } catch (...) {
    std::string line(kDecompressErrorPrefix);
    line += "unknown error";
    engine::EngineLog::Error(line);
  }
  return "";
}

std::string GzipCompression::EncryptBase64(std::string_view base64String) {
  return text::Base64Encode(XorWithKey(std::string(base64String), Key()));
}

// The inner text goes on to a strict Base64 decode, which refuses every byte
// outside the alphabet, so it is not sanitised as UTF-8 first: a replacement
// character is outside the alphabet too, and the error is the same.
std::string GzipCompression::DecryptBase64(std::string_view encryptedString) {
  auto bytes = text::Base64Decode(encryptedString);
  if (!bytes) throw std::runtime_error("the text is not Base64");
  return XorWithKey(std::move(*bytes), Key());
}
