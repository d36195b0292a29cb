#pragma once
// A module loader over files: the specifier is the file's path.
#include <string>

#include "platform/js/module_loader.h"

namespace XOR {

class FileLoader : public js::IModuleLoader {
 public:
  // An empty projectRoot takes outputRoot. Neither root steers the reads.
  FileLoader(std::string outputRoot, std::string projectRoot = {});

  bool FileExists(const std::string& filepath) override;
  // The debug path is the path asked.
  std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;

  const std::string& OutputRoot() const { return outputRoot_; }
  const std::string& ProjectRoot() const { return projectRoot_; }

 private:
  std::string outputRoot_;
  std::string projectRoot_;
};

}  // namespace XOR
