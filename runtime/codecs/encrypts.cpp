/*
 * Scrambles text and byte buffers by XOR. Encode, IsEncrypt and Decode share one layout, the
 * four-byte seed followed by the text, and recognise it by unscrambling those four bytes and
 * comparing them with the seed of the given key. The NoGC pair runs the same keystream without
 * that header. EncodeTextToBinary XORs with a repeating key instead, whose default is shared state
 * behind a mutex.
 */
#include "runtime/codecs/encrypts.h"

#include <mutex>

#include "platform/engine/engine_log.h"
#include "runtime/errors.h"
#include "runtime/text/base64.h"
#include "runtime/text/utf.h"

namespace {

struct BinaryKeySetting {
  std::mutex mutex;
  std::string key{Encrypts::kDefaultBinaryKey};
};

BinaryKeySetting& Setting() {
  static BinaryKeySetting setting;
  return setting;
}

// Sums and products are formed unsigned and converted back here, because signed overflow would be
// undefined.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }

class Keystream {
 public:
  explicit Keystream(int32_t seed) : state_(seed) {}
  // From state 0 the sum is 12345, which becomes the new state, and the byte returned is 12345 &
  // 0xFF = 57.
  uint8_t Next() {
    int32_t product = Wrap(static_cast<uint32_t>(state_) * static_cast<uint32_t>(Encrypts::kMultiplier));
    int32_t sum = Wrap(static_cast<uint32_t>(product) + static_cast<uint32_t>(Encrypts::kAddend));
    state_ = sum % Encrypts::kModulus;  // the modulus is positive: no overflow
    return static_cast<uint8_t>(state_ & 0xFF);
  }

 private:
  int32_t state_;
};

// Each call starts a fresh keystream at the seed, so a second pass restores the bytes and a prefix
// can be unscrambled alone, as IsEncrypt does.
template <typename Bytes>
void XorKeystream(Bytes& bytes, int32_t seed) {
  Keystream ks(seed);
  for (auto& b : bytes) b = static_cast<typename Bytes::value_type>(static_cast<uint8_t>(b) ^ ks.Next());
}

// Needs at least four bytes, which the callers check first.
int32_t ReadLe32(std::string_view bytes) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[i]);
  return static_cast<int32_t>(v);
}

std::string Le32(int32_t value) {
  auto v = static_cast<uint32_t>(value);
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace

int32_t Encrypts::SeedOf(int32_t verifyKey) {
  return Wrap(static_cast<uint32_t>(verifyKey) + static_cast<uint32_t>(kSeedOffset));
}

std::string Encrypts::Encode(std::string_view originContent, int32_t verifyKey) {
  if (IsEncrypt(originContent, verifyKey)) return std::string(originContent);
  int32_t seed = SeedOf(verifyKey);
  std::string bytes = Le32(seed) + text::SanitizeUtf8(originContent);
  XorKeystream(bytes, seed);
  return text::Base64Encode(bytes);
}

bool Encrypts::IsEncrypt(std::string_view encryptContent, int32_t verifyKey) {
  auto bytes = text::Base64Decode(encryptContent);
  if (!bytes || bytes->size() < 4) return false;
  int32_t seed = SeedOf(verifyKey);
  std::string header = bytes->substr(0, 4);
  XorKeystream(header, seed);
  return ReadLe32(header) == seed;
}

std::string Encrypts::Decode(std::string_view encryptContent, int32_t verifyKey) {
  auto bytes = text::Base64Decode(encryptContent);
  if (!bytes) return std::string(encryptContent);
  // Four bytes are the seed alone, the form of an empty text, so this returns before the key check
  // and logs nothing.
  if (bytes->size() <= 4) return "";
  int32_t seed = SeedOf(verifyKey);
  XorKeystream(*bytes, seed);
  if (ReadLe32(*bytes) != seed) {
    engine::EngineLog::Error(kWrongKeyError);
    return "";
  }
  return text::SanitizeUtf8(std::string_view(*bytes).substr(4));
}

std::vector<uint8_t>& Encrypts::EncodeNoGC(std::vector<uint8_t>& buffer, int32_t verifyKey) {
  XorKeystream(buffer, SeedOf(verifyKey));
  return buffer;
}

std::vector<uint8_t>& Encrypts::DecodeNoGC(std::vector<uint8_t>& buffer, int32_t verifyKey) {
  return EncodeNoGC(buffer, verifyKey);
}

std::vector<uint8_t> Encrypts::EncodeTextToBinary(std::string_view originContent, std::string_view key) {
  // Never empty, since SetDefaultBinaryKey refuses an empty key, so the modulo below cannot divide
  // by zero. The key index starts at the body, after the header: with a 3-byte key, body byte 4
  // uses key byte 1.
  std::string keyText = key.empty() ? DefaultBinaryKey() : std::string(key);
  std::string body = text::SanitizeUtf8(originContent);
  std::vector<uint8_t> out(kBinaryHeader.begin(), kBinaryHeader.end());
  out.reserve(kBinaryHeader.size() + body.size());
  for (size_t i = 0; i < body.size(); ++i)
    out.push_back(static_cast<uint8_t>(static_cast<uint8_t>(body[i]) ^ static_cast<uint8_t>(keyText[i % keyText.size()])));
  return out;
}

std::string Encrypts::DefaultBinaryKey() {
  std::lock_guard lock(Setting().mutex);
  return Setting().key;
}

void Encrypts::SetDefaultBinaryKey(std::string key) {
  if (key.empty()) throw runtime::ArgumentError("the binary text key must not be empty");
  std::lock_guard lock(Setting().mutex);
  Setting().key = std::move(key);
}

void Encrypts::ResetSettingsForTests() { SetDefaultBinaryKey(std::string(kDefaultBinaryKey)); }
