#pragma once
// A read-only file stream. Decryption services hand one to the package, which
// reads the bundle through it and closes it; a service that descrambles bytes
// derives from it and overrides Read. Regular files are mapped into memory, so
// a read is one copy (a bundle can run to tens of MiB); others are read.
#include <cstdint>
#include <cstdio>
#include <string>

namespace assets {

class FileStream {
 public:
  // Opens an existing file for reading (others may read it too). IsOpen() and
  // OpenError() tell whether that worked.
  explicit FileStream(const std::string& path);
  virtual ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  const std::string& OpenError() const { return openError_; }
  const std::string& Path() const { return path_; }
  int64_t Length() const { return length_; }
  int64_t Position() const { return position_; }

  // Reads up to count bytes into buffer[offset...]; returns how many were read,
  // fewer than count at the end of the file, 0 there, -1 on a read error.
  virtual int64_t Read(uint8_t* buffer, int64_t offset, int64_t count);
  void Close();

 protected:
  // As Read, with every byte delivered XORed with key; a mapped file is copied
  // and descrambled in one pass.
  int64_t ReadXor(uint8_t* buffer, int64_t offset, int64_t count, uint8_t key);

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  const uint8_t* map_ = nullptr;  // the whole file when mapped
  std::string openError_;
  int64_t length_ = 0;
  int64_t position_ = 0;
};

// A FileStream that undoes the bundle scramble (XOR with a one-byte key) on
// the bytes each read delivers.
class XorFileStream : public FileStream {
 public:
  XorFileStream(const std::string& path, uint8_t key);
  int64_t Read(uint8_t* buffer, int64_t offset, int64_t count) override;

 private:
  uint8_t key_;
};

}  // namespace assets
