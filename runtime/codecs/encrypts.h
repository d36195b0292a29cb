#pragma once
// A key-seeded byte scrambler with a check header and a Base64 text form,
// a header-less in-place form for byte lists, and a plain XOR text-to-bytes
// form. Not reachable by the scripts.
//
// The keystream: a 32-bit state starting at the seed (verify key + seed
// offset); per byte the state becomes (state * multiplier + addend) rem
// modulus in wrapping 32-bit arithmetic (the remainder keeps the dividend's
// sign), and the byte is XORed with the state's low 8 bits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Encrypts {
 public:
  static constexpr int32_t kSeedOffset = 20251103;
  static constexpr int32_t kMultiplier = 1103515245;
  static constexpr int32_t kAddend = 12345;
  static constexpr int32_t kModulus = 2147483647;

  // The 9-byte header of the text-to-bytes form.
  static constexpr std::string_view kBinaryHeader = "Velmotrix";
  static constexpr std::string_view kDefaultBinaryKey = "Pexol31847262";
  static constexpr std::string_view kWrongKeyError = "解密失败 密钥不正确";

  // Base64 of (seed as 4 little-endian bytes + UTF-8 of the text) XOR the
  // keystream; a text already in that form under verifyKey comes back as is.
  static std::string Encode(std::string_view originContent, int32_t verifyKey);
  static bool IsEncrypt(std::string_view encryptContent, int32_t verifyKey);
  // Never fails: a text that is not Base64 comes back unchanged; a wrong key
  // is logged and gives "".
  static std::string Decode(std::string_view encryptContent, int32_t verifyKey);

  // The keystream XOR in place, no header; the same operation both ways.
  static std::vector<uint8_t>& EncodeNoGC(std::vector<uint8_t>& buffer, int32_t verifyKey);
  static std::vector<uint8_t>& DecodeNoGC(std::vector<uint8_t>& buffer, int32_t verifyKey);

  // The header, then the text's UTF-8 bytes XOR the key's bytes; an empty key
  // means the default key setting.
  static std::vector<uint8_t> EncodeTextToBinary(std::string_view originContent, std::string_view key = {});

  static std::string DefaultBinaryKey();
  // An empty key is refused.
  static void SetDefaultBinaryKey(std::string key);
  static void ResetSettingsForTests();

  static int32_t SeedOf(int32_t verifyKey);
};
