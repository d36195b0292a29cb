#include "sdk/http_envelope/random_text.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace VQ::SDK {

std::string RandomText(IRandomSource& source, std::string_view alphabet, std::size_t length) {
  if (alphabet.empty() || alphabet.size() > 256) {
    throw std::invalid_argument("random text alphabet must hold 1 to 256 characters");
  }
  const unsigned size = static_cast<unsigned>(alphabet.size());
  // For 62 characters: 248 = 4 * 62, so bytes 248..255 are redrawn.
  const unsigned limit = 256 / size * size;

  std::string out;
  out.reserve(length);
  // Draw only what is still missing, so no byte of the source is wasted and a
  // source of fixed bytes gives a predictable text.
  std::vector<std::uint8_t> pool;
  while (out.size() < length) {
    pool.resize(length - out.size());
    source.Fill(pool);
    for (std::uint8_t byte : pool) {
      if (byte < limit) out += alphabet[byte % size];
    }
  }
  return out;
}

}  // namespace VQ::SDK
