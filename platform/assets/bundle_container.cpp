/*
 * Writes and reads the bundle container: a magic, an entry count, an index of names, type tags,
 * offsets and sizes, then the payloads. EncodeBundle() lays entries out back to back, while
 * BundleView::Parse() accepts any layout whose payloads stay in bounds, clear of the index and
 * apart from each other. Parsing reads the index through Cursor, then checks the ranges, and
 * throws FormatError at the first violation. DecodeBundle() builds on Parse() and copies the
 * payloads out.
 */
#include "platform/assets/bundle_container.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

#include "platform/assets/format_error.h"

namespace assets {
namespace {

constexpr size_t kFixedHeader = 8;               // magic + count
constexpr size_t kEntryFixed = 2 + 1 + 8 + 8;    // name length, tag, offset, size

// Writes the lowest byte first: 300 in 2 bytes becomes 2C 01. Higher bytes that do not fit are
// dropped, so callers check their ranges beforehand.
void PutLe(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads fields off the index, refusing to step past the end.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t Position() const { return pos_; }
  size_t Left() const { return bytes_.size() - pos_; }

  // Width may be at most 8, the bytes of the result. The label goes into the error if the input
  // ends early.
  uint64_t Le(int width, const std::string& what) {
    Need(width, what);
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value |= uint64_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += width;
    return value;
  }
  std::string Text(size_t n, const std::string& what) {
    Need(n, what);
    std::string out(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return out;
  }

 private:
  void Need(size_t n, const std::string& what) {
    // Compares with what is left instead of adding n to pos_, so a huge n cannot wrap around.
    if (Left() < n) {
      throw FormatError("bundle: truncated at byte " + std::to_string(pos_) + " reading " + what +
                        " (need " + std::to_string(n) + ", have " + std::to_string(Left()) + ")");
    }
  }
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

std::string EntryLabel(size_t index, const std::string& name) {
  return "bundle entry " + std::to_string(index) + (name.empty() ? "" : " \"" + name + "\"");
}

// Shared by encoder and parser, so both accept the same names. The limit comes from the 2-byte
// length field.
void CheckName(const std::string& name, size_t index) {
  if (name.empty()) throw FormatError(EntryLabel(index, name) + ": empty name");
  if (name.size() > std::numeric_limits<uint16_t>::max()) {
    // The label leaves the name out here, and below, to keep an oversized or ill-formed name out
    // of the message.
    throw FormatError(EntryLabel(index, "") + ": name longer than 65535 bytes");
  }
  if (!IsValidUtf8(name)) throw FormatError(EntryLabel(index, "") + ": name is not valid UTF-8");
}

void CheckOverlaps(std::vector<const BundleIndexEntry*> entries) {
  // Empty payloads occupy no bytes, so they may share an offset with anything.
  std::erase_if(entries, [](const BundleIndexEntry* e) { return e->size == 0; });
  std::sort(entries.begin(), entries.end(),
            [](auto* a, auto* b) { return a->offset < b->offset; });
  // Once sorted by offset, checking neighbours is enough. A payload at 28 of size 3 ends at 31:
  // the next may start at 31, but not at 30. The sum cannot wrap because Parse() has already
  // bounded each range.
  for (size_t i = 1; i < entries.size(); ++i) {
    const auto* prev = entries[i - 1];
    if (entries[i]->offset < prev->offset + prev->size) {
      throw FormatError("bundle: payloads of \"" + prev->name + "\" and \"" + entries[i]->name +
                        "\" overlap");
    }
  }
}

}  // namespace

// Decodes each sequence to its code point so that more than the bit pattern can be checked. C3 A9
// starts with cp = 3 and ends as 3 << 6 | 0x29 = 0xE9, which is accepted.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<uint8_t>(text[i]);
    size_t extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra and must exist before the loop reads it.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      auto cc = static_cast<uint8_t>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3F);
    }
    // The smallest code point that needs each length, indexed by the number of extra bytes;
    // anything lower is an overlong form. C0 80 decodes to 0, below 0x80, and is refused.
    // Surrogates and values above 0x10FFFF are refused as well.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Works in two passes: the first validates names and sums the index size, since offsets count from
// the start of the container and the first payload begins where the index ends. One entry "a" with
// 3 bytes has an index of 8 + 19 + 1 = 28, so its offset is 28 and the output is 31 bytes long.
std::vector<uint8_t> EncodeBundle(std::span<const BundleEntry> entries) {
  if (entries.size() > std::numeric_limits<uint32_t>::max()) {
    throw FormatError("bundle: too many entries");
  }
  std::set<std::string_view> names;
  size_t index_size = kFixedHeader;
  for (size_t i = 0; i < entries.size(); ++i) {
    CheckName(entries[i].name, i);
    if (!names.insert(entries[i].name).second) {
      throw FormatError(EntryLabel(i, entries[i].name) + ": duplicate name");
    }
    index_size += kEntryFixed + entries[i].name.size();
  }

  // Made from the magic rather than inserted into an empty vector, which
  // GCC 12 misreads as a copy into nothing.
  std::vector<uint8_t> out(kBundleMagic, kBundleMagic + 4);
  out.reserve(index_size);
  PutLe(out, entries.size(), 4);
  uint64_t offset = index_size;
  // Payloads must be appended later in this same order, or the running offsets written here would
  // point at the wrong data.
  for (const auto& e : entries) {
    PutLe(out, e.name.size(), 2);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.push_back(static_cast<uint8_t>(e.type));
    PutLe(out, offset, 8);
    PutLe(out, e.data.size(), 8);
    offset += e.data.size();
  }
  out.reserve(offset);
  for (const auto& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
  return out;
}

BundleView BundleView::Parse(std::span<const uint8_t> decoded) {
  Cursor cur(decoded);
  if (cur.Text(4, "magic") != std::string_view(kBundleMagic, 4)) {
    throw FormatError("bundle: bad magic (not an SBN1 container, or wrong key)");
  }
  uint64_t count = cur.Le(4, "entry count");
  // Refuse a count the index cannot hold before reserving anything for it.
  if (count > cur.Left() / kEntryFixed) {
    throw FormatError("bundle: entry count " + std::to_string(count) + " exceeds what " +
                      std::to_string(decoded.size()) + " bytes can hold");
  }

  BundleView view;
  // The view refers to the caller's buffer without copying it, so the buffer must outlive the
  // view. Entry names are copies.
  view.bytes_ = decoded;
  view.entries_.reserve(count);
  std::set<std::string> names;
  for (size_t i = 0; i < count; ++i) {
    std::string label = EntryLabel(i, "");
    size_t name_size = cur.Le(2, label + " name length");
    std::string name = cur.Text(name_size, label + " name");
    CheckName(name, i);
    label = EntryLabel(i, name);
    uint8_t tag = static_cast<uint8_t>(cur.Le(1, label + " type tag"));
    auto type = AssetTypeFromTag(tag);
    if (!type) throw FormatError(label + ": unknown type tag " + std::to_string(tag));
    uint64_t offset = cur.Le(8, label + " offset");
    uint64_t size = cur.Le(8, label + " size");
    if (!names.insert(name).second) throw FormatError(label + ": duplicate name");
    view.entries_.push_back({std::move(name), *type, offset, size});
  }

  const uint64_t index_end = cur.Position();
  const uint64_t total = decoded.size();
  for (size_t i = 0; i < view.entries_.size(); ++i) {
    const auto& e = view.entries_[i];
    // Size is tested first so that total - e.size cannot wrap; adding offset and size directly
    // could overflow with hostile 64-bit values.
    if (e.size > total || e.offset > total - e.size) {
      throw FormatError(EntryLabel(i, e.name) + ": payload of " + std::to_string(e.size) +
                        " bytes at offset " + std::to_string(e.offset) +
                        " runs past the end of the " + std::to_string(total) + "-byte bundle");
    }
    // The end of the index is known only after all entries are read, which is why ranges are
    // checked in a second loop. Empty payloads are exempt.
    if (e.size > 0 && e.offset < index_end) {
      throw FormatError(EntryLabel(i, e.name) + ": payload at offset " + std::to_string(e.offset) +
                        " lies inside the index, which ends at " + std::to_string(index_end));
    }
  }
  std::vector<const BundleIndexEntry*> ptrs;
  // These pointers stay valid because entries_ no longer grows.
  for (const auto& e : view.entries_) ptrs.push_back(&e);
  CheckOverlaps(std::move(ptrs));
  return view;
}

// Returns a pointer into the view's own entries, or null when the name is absent; it must not be
// used after the view is gone. Names are unique, so the first match is the only one.
const BundleIndexEntry* BundleView::Find(std::string_view name) const {
  for (const auto& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// The entries returned own their names and bytes, so unlike a BundleView they may outlive the
// decoded buffer.
std::vector<BundleEntry> DecodeBundle(std::span<const uint8_t> decoded) {
  BundleView view = BundleView::Parse(decoded);
  std::vector<BundleEntry> out;
  out.reserve(view.Entries().size());
  for (const auto& e : view.Entries()) {
    auto payload = view.Payload(e);
    out.push_back({e.name, e.type, {payload.begin(), payload.end()}});
  }
  return out;
}

}  // namespace assets
