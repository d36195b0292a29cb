#pragma once
// Byte-array conversions for the script engine's array buffers (a buffer is
// a wrapper of one byte array, shared, not copied).
#include <cstdint>
#include <memory>
#include <vector>

using ByteArray = std::vector<uint8_t>;

struct ArrayBuffer {
  std::shared_ptr<ByteArray> Bytes;
};

class BufferUtil {
 public:
  // The buffer's own array (not a copy).
  static std::shared_ptr<ByteArray> ToBytes(const ArrayBuffer& buffer) { return buffer.Bytes; }
  // A new buffer over that very array.
  static ArrayBuffer ToBuffer(std::shared_ptr<ByteArray> bytes) { return ArrayBuffer{std::move(bytes)}; }
  // length bytes from offset; runtime::ArgumentError when the range is not
  // inside the source (or is negative).
  static ByteArray Copy(const ByteArray& source, int offset, int length);
  static ArrayBuffer Copy(const ArrayBuffer& source, int offset, int length);
  // size zero bytes; runtime::ArgumentError for a negative size.
  static ByteArray Create(int size);
  static ByteArray Connect(const ByteArray& first, const ByteArray& second);
};
