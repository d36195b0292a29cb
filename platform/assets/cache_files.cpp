/*
 * Reads, replaces, checksums and measures files, and reports file errors through the return value:
 * an empty optional, or false with a message. The functions share no state, so they can be called
 * in any order. A replacement is written to a temporary file and moved over the target once its
 * bytes are flushed. The plain read holds the whole file in memory, while the checksum goes
 * through it in pieces.
 */
#include "platform/assets/cache_files.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/assets/crc32.h"
#include "platform/assets/package_layout.h"

namespace assets::detail {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  // A folder opens as a stream on some systems and fails only when read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
  } catch (const std::exception&) {
    // An exception while the bytes are gathered, running out of memory included, also counts as
    // unreadable.
    return std::nullopt;
  }
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  const std::filesystem::path temp = PartialPath(path);
  {
    // trunc discards what an interrupted earlier write may have left under the temporary name.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      *error = "cannot create " + temp.string();
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes the buffered bytes out now, so that a full disk shows in the stream state before the
    // rename.
    out.flush();
    if (!out) {
      *error = "cannot write " + temp.string();
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  // The block above has closed the stream by now, so the rename moves a finished file.
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    *error = "cannot rename " + temp.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<uint32_t> FileCrc32(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  Crc32Accumulator crc;
  std::vector<uint8_t> buffer(1 << 20);
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
    crc.Update(std::span(buffer.data(), n));
  }
  // fread returns 0 both at the end and on an error; ferror tells them apart and has to be asked
  // before fclose.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return crc.Value();
}

std::optional<uint64_t> RegularFileSize(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

}  // namespace assets::detail
