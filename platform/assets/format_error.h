#pragma once
// The one error type of the package file formats: every reader throws it with a
// message that names the file part at fault, so callers can log it as it is.
#include <stdexcept>
#include <string>

namespace assets {

class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace assets
