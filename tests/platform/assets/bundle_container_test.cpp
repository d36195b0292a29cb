/*
 * Pins the byte layout of the bundle container and the checks made when reading and writing it.
 * Encoder output is read back through DecodeBundle and BundleView, and one small bundle is
 * compared byte for byte. RawBundle writes an index without checking it, which makes it possible
 * to feed the reader broken offsets, sizes, tags and names. Offsets count from the start of the
 * bundle, so raw entries use IndexSize to find where their payload may begin. Input that breaks
 * the rules has to raise FormatError.
 */
#include "platform/assets/bundle_container.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/assets/format_error.h"

namespace assets {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Covers an empty payload, a name outside ASCII, and a payload of 300 bytes, whose size no longer
// fits in one byte.
std::vector<BundleEntry> SampleEntries() {
  return {
      {"main", AssetType::Text, Bytes("console.log('hi');")},
      {"empty", AssetType::Bytes, {}},
      {"ui/面板", AssetType::Template, Bytes(R"({"name":"Panel","children":[]})")},
      {"level1", AssetType::Scene, Bytes(R"({"objects":[]})")},
      {"icon", AssetType::Sprite, std::vector<uint8_t>(300, 0x5a)},
  };
}

// Hand-built index for inputs the encoder would never write.
struct RawEntry {
  std::string name;
  // A plain byte rather than AssetType, so that tags outside the enum can be written.
  uint8_t tag;
  uint64_t offset;
  uint64_t size;
};

// With count_override left at UINT32_MAX the real number of entries is written; another value lets
// the header lie about it.
std::vector<uint8_t> RawBundle(const std::vector<RawEntry>& entries, size_t payload_bytes,
                               uint32_t count_override = UINT32_MAX) {
  std::vector<uint8_t> out = {'S', 'B', 'N', '1'};
  auto put = [&](uint64_t v, int n) {
    // Writes the low byte first: put(300, 2) appends 0x2C, then 0x01.
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(count_override == UINT32_MAX ? entries.size() : count_override, 4);
  for (const auto& e : entries) {
    put(e.name.size(), 2);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.push_back(e.tag);
    put(e.offset, 8);
    put(e.size, 8);
  }
  out.resize(out.size() + payload_bytes, 0xEE);
  return out;
}

// Index size of one entry named with `n` bytes.
constexpr uint64_t IndexSize(std::initializer_list<size_t> name_sizes) {
  // Eight bytes of magic and count, then per entry 2 for the name length, 1 for the tag and 8 each
  // for offset and size, plus the name. Two one-letter names give 8 + 20 + 20 = 48.
  uint64_t size = 8;
  for (size_t n : name_sizes) size += 19 + n;
  return size;
}

TEST(BundleContainer, RoundTripKeepsNamesTypesAndPayloads) {
  auto entries = SampleEntries();
  auto encoded = EncodeBundle(entries);
  auto decoded = DecodeBundle(encoded);
  ASSERT_EQ(decoded.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(decoded[i].name, entries[i].name);
    EXPECT_EQ(decoded[i].type, entries[i].type);
    EXPECT_EQ(decoded[i].data, entries[i].data);
  }
  auto view = BundleView::Parse(encoded);
  const auto* icon = view.Find("icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(view.Payload(*icon).size(), 300u);
  EXPECT_EQ(view.Find("missing"), nullptr);
}

TEST(BundleContainer, LayoutIsLittleEndianWithAbsoluteOffsets) {
  std::vector<BundleEntry> one = {{"ab", AssetType::Curve, Bytes("xyz")}};
  auto bytes = EncodeBundle(one);
  // The offset 29 is the index size, 8 + 19 + 2, so the payload starts right behind the index.
  std::vector<uint8_t> expected = {'S', 'B', 'N', '1', 1, 0, 0, 0,  // magic, count
                                   2, 0, 'a', 'b', 8,                 // name, tag
                                   29, 0, 0, 0, 0, 0, 0, 0,           // offset
                                   3, 0, 0, 0, 0, 0, 0, 0,            // size
                                   'x', 'y', 'z'};
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(DecodeBundle(EncodeBundle({})).size(), 0u);
}

TEST(BundleContainer, EveryTruncationIsRefused) {
  auto encoded = EncodeBundle(SampleEntries());
  // Stops one byte short of the full length, because the whole bundle is valid.
  for (size_t n = 0; n < encoded.size(); ++n) {
    std::span<const uint8_t> prefix(encoded.data(), n);
    EXPECT_THROW(BundleView::Parse(prefix), FormatError) << "prefix of " << n << " bytes";
  }
}

TEST(BundleContainer, DamagedInputIsRefusedWithItsReason) {
  // The first free offset behind an index with one one-letter name, 28; with two such names it is
  // 48.
  const uint64_t one = IndexSize({1});
  const uint64_t two = IndexSize({1, 1});
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  std::vector<uint8_t> bad_magic = EncodeBundle(SampleEntries());
  bad_magic[3] = '2';
  // The wrapping cases catch a reader that adds offset and size in 64 bits: UINT64_MAX - 1 plus 4
  // comes to 2, which looks in range. A count of 1000 needs at least 19000 bytes of index, while
  // that bundle has 108 in all. In the overlap case the first payload covers 48 to 51 and the
  // second starts at 51.
  const Case cases[] = {
      {"empty input", {}, "truncated"},
      {"wrong magic", bad_magic, "bad magic"},
      {"count larger than the index can hold", RawBundle({}, 100, 1000), "entry count 1000"},
      {"unknown type tag 0", RawBundle({{"a", 0, one, 0}}, 0), "unknown type tag 0"},
      {"unknown type tag 200", RawBundle({{"a", 200, one, 0}}, 0), "unknown type tag 200"},
      {"payload past the end", RawBundle({{"a", 1, one, 5}}, 4), "runs past the end"},
      {"offset past the end", RawBundle({{"a", 1, one + 10, 0}}, 4), "runs past the end"},
      {"size that wraps around", RawBundle({{"a", 1, one, UINT64_MAX}}, 4), "runs past the end"},
      {"offset that wraps around", RawBundle({{"a", 1, UINT64_MAX - 1, 4}}, 4), "runs past the end"},
      {"payload inside the index", RawBundle({{"a", 1, 4, 4}}, 4), "inside the index"},
      {"overlapping payloads", RawBundle({{"a", 1, two, 4}, {"b", 1, two + 3, 2}}, 8), "overlap"},
      {"same payload twice", RawBundle({{"a", 1, two, 4}, {"b", 1, two, 4}}, 8), "overlap"},
      {"duplicate names", RawBundle({{"a", 1, two, 1}, {"a", 1, two + 1, 1}}, 2), "duplicate name"},
      {"empty name", RawBundle({{"", 1, IndexSize({0}), 0}}, 0), "empty name"},
      {"name not UTF-8", RawBundle({{"\xC3(", 1, IndexSize({2}), 0}}, 0), "not valid UTF-8"},
      {"overlong UTF-8", RawBundle({{"\xC0\xAF", 1, IndexSize({2}), 0}}, 0), "not valid UTF-8"},
      {"UTF-16 surrogate", RawBundle({{"\xED\xA0\x80", 1, IndexSize({3}), 0}}, 0), "not valid UTF-8"},
  };
  for (const auto& c : cases) {
    try {
      BundleView::Parse(c.bytes);
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const FormatError& e) {
      // Matching the reason keeps a case from passing because some other check refused it first.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.label << ": " << e.what();
    }
  }
}

TEST(BundleContainer, ZeroSizeAndAdjacentPayloadsAreAccepted) {
  const uint64_t three = IndexSize({1, 1, 1});
  // The index ends at 68, so a covers 68 and 69 and b starts at 70, touching it. c points at 69,
  // inside a, but with no bytes it overlaps nothing.
  auto bytes = RawBundle({{"a", 1, three, 2}, {"b", 2, three + 2, 2}, {"c", 1, three + 1, 0}}, 4);
  auto view = BundleView::Parse(bytes);
  EXPECT_EQ(view.Entries().size(), 3u);
  EXPECT_EQ(view.Payload(*view.Find("c")).size(), 0u);
}

TEST(BundleContainer, EncoderRefusesWhatTheReaderWouldRefuse) {
  // The 70000-byte name cannot be stored, because the two-byte length field ends at 65535.
  const std::vector<std::vector<BundleEntry>> refused = {
      {{"", AssetType::Text, {}}},
      {{"a", AssetType::Text, {}}, {"a", AssetType::Bytes, {}}},
      {{std::string(70000, 'n'), AssetType::Text, {}}},
      {{"\xFF", AssetType::Text, {}}},
  };
  for (const auto& entries : refused) EXPECT_THROW(EncodeBundle(entries), FormatError);
}

}  // namespace
}  // namespace assets
