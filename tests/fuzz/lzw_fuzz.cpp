// The LZW decoder on arbitrary code lists (two little-endian bytes per
// signed code) and on the input as code text. It either gives text or
// raises one of its documented errors; text it gives codes back to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/codecs/lzw_compression.h"
#include "runtime/errors.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Longer texts are skipped by the round trip only to keep runs short: a list
// of n codes can decode to about n * n / 2 characters.
constexpr size_t kRoundTripLimit = 64 * 1024;

std::vector<int32_t> CodesOf(const uint8_t* data, size_t size) {
  std::vector<int32_t> codes;
  for (size_t i = 0; i + 1 < size; i += 2) codes.push_back(static_cast<int16_t>(data[i] | data[i + 1] << 8));
  return codes;
}

void CheckRoundTrip(const std::string& text) {
  if (text.size() > kRoundTripLimit) return;
  std::vector<int32_t> codes = LZWCompression::Compress(text);
  if (text.empty()) {
    FUZZ_CHECK(codes.empty());
    return;
  }
  FUZZ_CHECK(LZWCompression::Decompress(codes) == text);
  FUZZ_CHECK(LZWCompression::DecompressByString(LZWCompression::CompressToString(text)) == text);
}

template <class Decode>
void CheckDecode(Decode decode) {
  std::string text;
  try {
    text = decode();
  } catch (const runtime::KeyNotFoundError&) {
    return;
  } catch (const runtime::FormatError&) {
    return;
  } catch (const runtime::OverflowError&) {
    return;
  } catch (const runtime::ArgumentOutOfRangeError&) {
    return;
  }
  CheckRoundTrip(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<int32_t> codes = CodesOf(data, size);
  CheckDecode([&] { return LZWCompression::Decompress(codes); });
  CheckDecode([&] { return LZWCompression::DecompressByString(fuzz::AsText(data, size)); });
  return 0;
}
