#pragma once
// A plain LZW coder over characters. Characters are UTF-16 code units, as the
// scripts count them; only units 0..255 can be coded. Codes 0..255 are the
// single characters; each further code is the dictionary size when it was
// made (256, 257, ...), without limit or reset.
//
// The code text is the codes in decimal joined with "," ("" for no codes).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LZWCompression {
 public:
  LZWCompression() = default;  // the scripts may construct one; it holds nothing

  // Throws runtime::KeyNotFoundError for a character above 255.
  static std::vector<int32_t> Compress(std::string_view uncompressed);
  static std::string CompressToString(std::string_view uncompressed);

  // "" gives "". Throws runtime::FormatError for a piece that is not a
  // decimal integer and runtime::OverflowError for one outside 32 bits; then
  // as Decompress.
  static std::string DecompressByString(std::string_view compressed);

  // Throws runtime::ArgumentOutOfRangeError for an empty list and
  // runtime::KeyNotFoundError for a code that is negative or beyond the one
  // being made (a damaged list is refused rather than read as other text).
  static std::string Decompress(const std::vector<int32_t>& compressed);
};
