/*
 * Delivers a file's bytes in sequence, from a memory map when one could be made and through stdio
 * otherwise. Both ways advance the same position, so callers see no difference between them. The
 * XOR variant routes its reads through a shared helper that unscrambles while copying, and the
 * decryption service hands out such a stream with its key.
 */
#include "platform/assets/file_stream.h"

#include <sys/mman.h>

#include <algorithm>

#include <cerrno>
#include <cstring>

#include "platform/assets/decryption_services.h"

namespace assets {

FileStream::FileStream(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) {
    openError_ = std::strerror(errno);
    return;
  }
  if (std::fseek(file_, 0, SEEK_END) == 0) {
    length_ = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
  }
  // ftell gives -1 when the length cannot be told; the stream then counts as length 0 and stays
  // unmapped.
  if (length_ < 0) length_ = 0;
  if (length_ > 0) {
    void* map = ::mmap(nullptr, static_cast<size_t>(length_), PROT_READ, MAP_PRIVATE, ::fileno(file_), 0);
    // A failed map is no error: map_ stays null and reads go through fread.
    if (map != MAP_FAILED) {
      ::madvise(map, static_cast<size_t>(length_), MADV_SEQUENTIAL);
      map_ = static_cast<const uint8_t*>(map);
    }
  }
}

FileStream::~FileStream() { Close(); }

int64_t FileStream::Read(uint8_t* buffer, int64_t offset, int64_t count) {
  if (!file_ || count <= 0) return 0;
  if (map_) {
    // With length 10 and position 8, a request for 4 bytes delivers 2 and the next one 0.
    const int64_t n = std::min(count, length_ - position_);
    if (n <= 0) return 0;
    std::memcpy(buffer + offset, map_ + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
  }
  size_t n = std::fread(buffer + offset, 1, static_cast<size_t>(count), file_);
  if (n == 0 && std::ferror(file_)) return -1;
  position_ += static_cast<int64_t>(n);
  return static_cast<int64_t>(n);
}

int64_t FileStream::ReadXor(uint8_t* buffer, int64_t offset, int64_t count, uint8_t key) {
  if (!map_) {
    // The qualified call bypasses virtual dispatch. A plain Read would land in
    // XorFileStream::Read, which calls back here without end.
    const int64_t n = FileStream::Read(buffer, offset, count);
    if (n > 0) XorBytes(std::span(buffer + offset, static_cast<size_t>(n)), key);
    return n;
  }
  if (count <= 0) return 0;
  const int64_t n = std::min(count, length_ - position_);
  if (n <= 0) return 0;
  XorCopy(buffer + offset, map_ + position_, static_cast<size_t>(n), key);
  position_ += n;
  return n;
}

void FileStream::Close() {
  // Runs again from the destructor after an explicit Close, so both pointers are nulled once
  // released.
  if (map_) ::munmap(const_cast<uint8_t*>(map_), static_cast<size_t>(length_));
  map_ = nullptr;
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

XorFileStream::XorFileStream(const std::string& path, uint8_t key) : FileStream(path), key_(key) {}

int64_t XorFileStream::Read(uint8_t* buffer, int64_t offset, int64_t count) {
  return ReadXor(buffer, offset, count, key_);
}

DecryptResult XorDecryptionServices::LoadBundle(const DecryptFileInfo& fileInfo) {
  DecryptResult result;
  result.stream = std::make_unique<XorFileStream>(fileInfo.path, key_);
  return result;
}

}  // namespace assets
