#pragma once
// JSON reading for package files: a duplicate key is an error rather than the
// last one silently winning, and every error is a FormatError naming the file.
#include <nlohmann/json.hpp>
#include <initializer_list>
#include <string>
#include <string_view>

namespace assets {

nlohmann::json ParseStrictJson(std::string_view text, std::string_view what);

// Field access that names the path of the field in its errors ("bundles[2].size").
class JsonReader {
 public:
  JsonReader(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {}

  // The value must be an object with exactly these required and optional keys.
  void RequireObject(std::initializer_list<std::string_view> required,
                     std::initializer_list<std::string_view> optional = {}) const;
  bool Has(std::string_view key) const { return value_.contains(key); }
  JsonReader Field(std::string_view key) const;
  JsonReader Item(size_t index) const;
  size_t ArraySize() const;  // the value must be an array
  std::string String() const;         // non-empty UTF-8 string
  uint64_t Unsigned() const;          // non-negative integer
  int64_t Integer() const;
  [[noreturn]] void Fail(const std::string& problem) const;
  const std::string& Path() const { return path_; }

 private:
  const nlohmann::json& value_;
  std::string path_;
};

}  // namespace assets
