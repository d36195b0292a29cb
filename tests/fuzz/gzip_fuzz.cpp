// The save-text decoder on arbitrary input, two ways: the input as the
// stored text itself, and the input as the inner gzip stream wrapped in the
// text layers (so mutations reach the inflater). Decompress must never
// throw, reports a failure with exactly one log line, and whatever it gives
// back survives a round trip.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/codecs/gzip_compression.h"
#include "runtime/text/base64.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The stored form of a gzip stream: Base64, XOR with the key, Base64.
std::string Wrap(std::string_view stream) {
  std::string inner = text::Base64Encode(stream);
  std::string key = GzipCompression::Key();
  for (size_t i = 0; i < inner.size(); ++i) inner[i] = static_cast<char>(inner[i] ^ key[i % key.size()]);
  return text::Base64Encode(inner);
}

void CheckDecompress(std::string_view stored) {
  fuzz::CountingSink& log = fuzz::LogLines();
  log.lines = 0;
  std::string out = GzipCompression::Decompress(stored);
  FUZZ_CHECK(log.lines <= 1);
  if (out.empty()) return;
  FUZZ_CHECK(log.lines == 0);
  FUZZ_CHECK(out.size() <= GzipCompression::MaxDecompressedBytes());
  FUZZ_CHECK(GzipCompression::Decompress(GzipCompression::Compress(out)) == out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A small cap, so bombs hit it quickly.
  GzipCompression::SetMaxDecompressedBytes(size_t{1} << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = fuzz::AsText(data, size);
  CheckDecompress(input);
  CheckDecompress(Wrap(input));
  return 0;
}
