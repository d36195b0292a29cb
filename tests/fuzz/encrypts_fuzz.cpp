// The keyed text scrambler's decoder on arbitrary text, and on arbitrary
// bytes in Base64 (so mutations reach the header check and the keystream),
// under a key taken from the first four bytes. Decode never throws; a wrong
// key is one log line; any text encodes and decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/codecs/encrypts.h"
#include "runtime/text/base64.h"
#include "runtime/text/utf.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void CheckDecode(std::string_view encrypted, int32_t key) {
  fuzz::CountingSink& log = fuzz::LogLines();
  log.lines = 0;
  std::string out = Encrypts::Decode(encrypted, key);
  FUZZ_CHECK(log.lines <= 1);
  if (log.lines == 1) FUZZ_CHECK(out.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  int32_t key = static_cast<int32_t>(static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                                     static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24);
  std::string_view rest = fuzz::AsText(data + 4, size - 4);
  CheckDecode(rest, key);
  CheckDecode(text::Base64Encode(rest), key);
  if (!Encrypts::IsEncrypt(rest, key))
    FUZZ_CHECK(Encrypts::Decode(Encrypts::Encode(rest, key), key) == text::SanitizeUtf8(rest));
  return 0;
}
