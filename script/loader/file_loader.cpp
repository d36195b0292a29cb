/*
 * Reads modules straight from disk by the path asked, accepting regular files only.
 */
#include "script/loader/file_loader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace XOR {

// projectRoot_ falls back to the member outputRoot_, since the parameter has been moved from by
// then; this relies on outputRoot_ being declared first.
FileLoader::FileLoader(std::string outputRoot, std::string projectRoot)
    : outputRoot_(std::move(outputRoot)), projectRoot_(projectRoot.empty() ? outputRoot_ : std::move(projectRoot)) {}

bool FileLoader::FileExists(const std::string& filepath) {
  std::error_code ec;
  // The error_code overload returns false on a file system error instead of throwing.
  return std::filesystem::is_regular_file(filepath, ec);
}

std::optional<std::string> FileLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
  debugpath = filepath;
  if (!FileExists(filepath)) return std::nullopt;
  // Binary mode keeps line ends as they are in the file.
  std::ifstream in(filepath, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace XOR
