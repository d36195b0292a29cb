#pragma once
// A stored file that cannot be trusted (damaged content, a folder where a file
// belongs, a file that cannot be read) is moved out of the cache into the
// package's "damaged" folder, where it can still be looked at, and the start
// goes on as if it had never been there. Internal.
#include <filesystem>
#include <string>

namespace assets::detail {

// Moves the entry at `path` (a file or a folder) into root/"damaged" and logs
// why; removes it when it cannot be moved. Nothing happens when it is absent.
void SetAside(const std::filesystem::path& root, const std::filesystem::path& path, const std::string& reason);

// Sets the entry aside when it is there but is not a readable regular file.
// True when it did.
bool SetAsideIfUnusable(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace assets::detail
