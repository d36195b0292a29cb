/*
 * Collects the bytes of a transfer in a string or, when a path is set, in a file. A file must be
 * opened before it is written; closing it can still report a failure, and discarding deletes it.
 */
#include "platform/net/download_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace net {

namespace {
std::string Reason() { return std::strerror(errno); }
}  // namespace

DownloadSink::~DownloadSink() {
  if (fd_ >= 0) ::close(fd_);
}

bool DownloadSink::Open() {
  body_.clear();
  if (!ToFile()) return true;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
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
  if (fd_ < 0) {
    error_ = "cannot write the download file " + path_ + ": it is not open";
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = "cannot write the download file " + path_ + ": " + (n < 0 ? Reason() : "nothing was written");
      return false;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool DownloadSink::Close() {
  if (fd_ < 0) return true;
  const bool ok = ::close(fd_) == 0;
  // Forgotten even when close fails, so the destructor cannot close a descriptor number that may
  // since have been reused.
  fd_ = -1;
  if (!ok) error_ = "cannot finish the download file " + path_ + ": " + Reason();
  return ok;
}

void DownloadSink::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  // opened_ survives Close, so a finished file can still be removed.
  if (opened_) std::remove(path_.c_str());
  opened_ = false;
}

void DownloadSink::ReleaseBody() { std::string().swap(body_); }

}  // namespace net
