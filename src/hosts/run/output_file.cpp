#include "hosts/run/output_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "hosts/os/files.h"
#include "hosts/run/output_stream.h"
#include "hosts/run/output_target.h"
#include "hosts/run/output_temporary.h"

namespace hosts {

namespace {
constexpr size_t kBufferSize = 64 * 1024;

}  // namespace

OutputFile::OutputFile(std::string path) {
  // What stands at the path decides, before any work: a folder there would
  // be found only at the rename, a device would be replaced by it.
  const OutputTarget target = TargetOf(path);
  if (target.kind == OutputTarget::Kind::kRefused) {
    error_ = target.reason;
    return;
  }
  path_ = target.path;
  buffer_.reserve(kBufferSize);
  if (target.kind == OutputTarget::Kind::kStream) {
    stream_ = true;
    std::string error;
    fd_ = OpenOutputStream(path_, error);
    if (fd_ < 0) error_ = error;
    return;
  }
  RemoveLeftoverTemporaries(path_);
  // A file of this name can only be left by an earlier process with this id.
  temporary_ = TemporaryPathFor(path_);
  fd_ = os::CreateTemporary(temporary_);
  if (fd_ < 0) {
    const int error_number = errno;
    temporary_.clear();
    Fail(error_number);
  }
}

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Write(const void* data, size_t size) {
  if (!error_.empty()) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    if (buffer_.size() == kBufferSize && !Flush()) return false;
    const size_t part = std::min(size, kBufferSize - buffer_.size());
    buffer_.insert(buffer_.end(), bytes, bytes + part);
    bytes += part;
    size -= part;
  }
  return true;
}

bool OutputFile::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = os::WriteSome(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : ENOSPC);
      return false;
    }
    done += size_t(n);
  }
  buffer_.clear();
  return true;
}

std::string OutputFile::Commit() {
  if (!error_.empty()) return error_;
  if (!Flush()) return error_;
  const int fd = fd_;
  fd_ = -1;
  // Some file systems report a failed write only when the file is closed.
  if (close(fd) != 0) {
    Fail(errno);
    return error_;
  }
  if (stream_) return "";
  if (const int error = os::RenameOver(temporary_, path_); error != 0) {
    Fail(error);
    return error_;
  }
  temporary_.clear();
  return "";
}

void OutputFile::Fail(int error_number) {
  if (error_.empty()) error_ = std::strerror(error_number);
  Discard();
}

void OutputFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

std::string WriteWholeFile(const std::string& path, std::string_view contents) {
  OutputFile file(path);
  file.Write(contents.data(), contents.size());
  return file.Commit();
}

}  // namespace hosts
