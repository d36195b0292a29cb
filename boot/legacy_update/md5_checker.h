#pragma once
// MD5 of a file without blocking the main thread: 256 KiB chunks read on the
// worker thread (see platform/task/chunk_reader.h) feed the digest there, and
// the state, progress and digest are published for the main thread to poll.
// Digests are 32 upper-case hexadecimal digits.
//
// A read that ends before the file's length (a stream cut short) or fails
// ends the check with an empty digest, which callers treat as damaged.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/task/chunk_reader.h"

enum class AsyncCheckState { Completed = 0, Checking = 1 };

class AsyncCheckEventArgs {
 public:
  AsyncCheckEventArgs(AsyncCheckState state, std::string value) : state_(state), value_(std::move(value)) {}
  const std::string& Value() const { return value_; }
  AsyncCheckState State() const { return state_; }

 private:
  AsyncCheckState state_;
  std::string value_;
};

using AsyncCheckHeadler = std::function<void(const AsyncCheckEventArgs&)>;

class MD5Checker {
 public:
  static constexpr size_t kBufferBytes = 262144;

  MD5Checker();

  // Raised on the worker thread after every chunk; set it before AsyncCheck.
  AsyncCheckHeadler AsyncCheckProgress;

  // Starts the check and returns at once. Throws std::invalid_argument
  // "<path>, 不存在: ..." for an empty or malformed path and
  // std::runtime_error "读取文件path ,MD5失败: ..." when the file cannot be
  // opened; the state is then left at Checking.
  void AsyncCheck(const std::string& path);
  // The same over a source that is already open.
  void AsyncCheck(std::unique_ptr<task::ChunkSource> source);

  // Synchronous forms; errors as AsyncCheck, with a blank after 读取文件.
  static std::string Check(const std::string& path, int64_t& bytes);
  static std::string Check_Stream(const std::string& path);

  AsyncCheckState CompleteState() const;
  float Progress() const;
  std::string GetMD5() const;

  // Hex of a finished digest.
  static std::string Hex(const unsigned char* digest, size_t size);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};
