#pragma once
// Where the bytes of an answer go: memory (the default) or a file. A file is
// written with plain writes of the pieces as they arrive, so no buffer of
// its own copies them on the way.
#include <string>
#include <string_view>

namespace net {

class DownloadSink {
 public:
  DownloadSink() = default;
  ~DownloadSink();
  DownloadSink(const DownloadSink&) = delete;
  DownloadSink& operator=(const DownloadSink&) = delete;

  // An empty path keeps the body in memory.
  void SetFile(std::string path) { path_ = std::move(path); }
  bool ToFile() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

  // Each returns false on a local failure, with the reason in Error().
  bool Open();
  bool Write(std::string_view bytes);
  bool Close();
  // Drops what was written, for a transfer that did not complete.
  void Discard();

  const std::string& Body() const { return body_; }
  void ReleaseBody();
  const std::string& Error() const { return error_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool opened_ = false;  // this sink created the file, so it may remove it
  std::string body_;
  std::string error_;
};

}  // namespace net
