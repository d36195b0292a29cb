#include "platform/net/download_sink.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace net {

namespace {
std::string Reason() { return std::strerror(errno); }
}  // namespace

DownloadSink::~DownloadSink() {
  if (file_) std::fclose(file_);
}

bool DownloadSink::Open() {
  body_.clear();
  if (!ToFile()) return true;
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) {
    error_ = "cannot write the download file " + path_ + ": " + Reason();
    return false;
  }
  opened_ = true;
  return true;
}

bool DownloadSink::Write(std::string_view bytes) {
  if (!ToFile()) {
    try {
      body_.append(bytes);
    } catch (const std::bad_alloc&) {
      error_ = "out of memory while storing the answer";
      return false;
    }
    return true;
  }
  if (!file_ || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    error_ = "cannot write the download file " + path_ + ": " + Reason();
    return false;
  }
  return true;
}

bool DownloadSink::Close() {
  if (!file_) return true;
  const bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok) error_ = "cannot finish the download file " + path_ + ": " + Reason();
  return ok;
}

void DownloadSink::Discard() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (opened_) std::remove(path_.c_str());
  opened_ = false;
}

void DownloadSink::ReleaseBody() { std::string().swap(body_); }

}  // namespace net
