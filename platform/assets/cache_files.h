#pragma once
// Small file helpers for the device cache. Every write that replaces a file
// goes through a temporary name and a rename, so a reader never sees half of it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace assets::detail {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// False with *error set when any step fails; the old file then stays as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error);
// CRC-32 of the file's bytes, or nothing when it cannot be read.
std::optional<uint32_t> FileCrc32(const std::filesystem::path& path);
// The size, or nothing when there is no regular file there.
std::optional<uint64_t> RegularFileSize(const std::filesystem::path& path);

}  // namespace assets::detail
