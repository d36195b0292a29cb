// QuorvExtention: the wall clock, GUIDs and MD5 digests.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>

#include "runtime/extensions/quorv_extention.h"
#include "runtime/text/utf.h"

namespace {

// Supplies the local wall clock as a count of seconds, random GUIDs as text or as an integer, and
// MD5 texts. Both GUID members start from NewGuidBytes, and GetRandomGuid and GetMD5 write their
// bytes through Hex, whose digit table decides the letter case. The clock adds to Unix time the
// difference between the present local offset and the one EpochOffset caches on its first call.
long LocalOffsetSeconds(std::time_t at) {
  std::tm local{};
  localtime_r(&at, &local);
  return local.tm_gmtoff;
}

// The local offset of 1970-01-01 00:00 UTC, taken once.
long EpochOffset() {
  static const long offset = LocalOffsetSeconds(0);
  return offset;
}

std::array<unsigned char, 16> NewGuidBytes() {
  std::array<unsigned char, 16> bytes{};
  // RAND_bytes reports success as 1; on any other result all 16 bytes are drawn again from the
  // random device.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (auto& b : bytes) b = static_cast<unsigned char>(device());
  }
  bytes[7] = static_cast<unsigned char>((bytes[7] & 0x0F) | 0x40);  // version 4, in the GUID byte order
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant
  return bytes;
}

std::string Hex(const unsigned char* data, size_t size, const char* digits) {
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

}  // namespace

double QuorvExtention::GetSystemTime() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  double unix = duration<double>(now.time_since_epoch()).count();
  // With an offset of 3600 at the epoch and 7200 now, the result is Unix time plus 3600.
  return unix + static_cast<double>(LocalOffsetSeconds(seconds) - EpochOffset());
}

double QuorvExtention::GetSystemMilliTime() { return GetSystemTime() * 1000.0; }

int64_t QuorvExtention::GenerateUUID() {
  auto bytes = NewGuidBytes();
  uint64_t value = 0;
  // Byte 7 ends up on top. Its high half is the version digit 4, so the sign bit is clear and the
  // id is always positive.
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return static_cast<int64_t>(value);
}

std::string QuorvExtention::GetRandomGuid() {
  auto bytes = NewGuidBytes();
  // 32 digits without dashes in plain byte order, so the version digit 4 is the 15th character.
  return Hex(bytes.data(), bytes.size(), "0123456789abcdef");
}

std::string QuorvExtention::GetMD5(std::string_view content) {
  // The digest covers the bytes that SanitizeUtf8 returns, not the raw input.
  std::string utf8 = text::SanitizeUtf8(content);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(utf8.data(), utf8.size(), digest, &size, EVP_md5(), nullptr);
  return Hex(digest, size, "0123456789ABCDEF");
}
