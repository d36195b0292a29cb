/*
 * Builds new byte blocks and leaves the inputs unchanged; the ArrayBuffer copy goes through the
 * ByteArray one and so shares its range check.
 */
#include "script/buffer_util.h"

#include "runtime/errors.h"

// With 10 source bytes, offset 8 accepts length 2 and throws for 3; offset 10 with length 0 gives
// an empty array.
ByteArray BufferUtil::Copy(const ByteArray& source, int offset, int length) {
  // Compared without adding offset and length, which could overflow.
  if (offset < 0 || length < 0 || static_cast<size_t>(offset) > source.size() ||
      static_cast<size_t>(length) > source.size() - static_cast<size_t>(offset)) {
    throw runtime::ArgumentError("offset and length must lie within the source array");
  }
  return ByteArray(source.begin() + offset, source.begin() + offset + length);
}

ArrayBuffer BufferUtil::Copy(const ArrayBuffer& source, int offset, int length) {
  // A buffer without Bytes counts as empty, so only offset 0 with length 0 passes.
  static const ByteArray kEmpty;
  return ArrayBuffer{std::make_shared<ByteArray>(Copy(source.Bytes ? *source.Bytes : kEmpty, offset, length))};
}

ByteArray BufferUtil::Create(int size) {
  if (size < 0) throw runtime::ArgumentError("size must not be negative");
  return ByteArray(static_cast<size_t>(size), 0);
}

ByteArray BufferUtil::Connect(const ByteArray& first, const ByteArray& second) {
  ByteArray out;
  out.reserve(first.size() + second.size());
  out.insert(out.end(), first.begin(), first.end());
  out.insert(out.end(), second.begin(), second.end());
  return out;
}
