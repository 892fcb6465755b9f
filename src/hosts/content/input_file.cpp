#include "hosts/content/input_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hosts/os/files.h"

namespace hosts {

namespace {

std::string NotRegular(mode_t mode) {
  const char* kind = S_ISDIR(mode)            ? "a folder"
                     : S_ISFIFO(mode)         ? "a FIFO"
                     : S_ISCHR(mode)          ? "a character device"
                     : S_ISBLK(mode)          ? "a block device"
                     : os::IsSocketMode(mode) ? "a socket"
                                              : "not a file";
  return std::string(kind) + ", not a regular file";
}

InputRead Refused(std::string& reason, std::string why) {
  reason = std::move(why);
  return InputRead::kRefused;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

InputRead ReadInputFile(const std::string& path, std::size_t largest, std::string& bytes, std::string& reason,
                        std::size_t& size) {
  // The kind is looked at before the open, which a device may act on, and
  // again on what was opened, in case the name changed in between; the open
  // itself cannot wait for a FIFO's writer.
  if (os::IsDeviceName(path)) return Refused(reason, "a character device, not a regular file");
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return Refused(reason, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return Refused(reason, NotRegular(status.st_mode));
  const Descriptor file(os::OpenInput(path));
  if (file.get() < 0) return Refused(reason, std::strerror(errno));
  if (::fstat(file.get(), &status) != 0) return Refused(reason, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return Refused(reason, NotRegular(status.st_mode));
  if (std::size_t(status.st_size) > largest) {
    size = std::size_t(status.st_size);
    return InputRead::kTooLarge;
  }
  // Room for one byte more than it holds, to see a file that grew since,
  // and never for more than one byte over the limit.
  std::string out(std::size_t(status.st_size) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (got > largest) break;
      out.resize(std::min(2 * out.size(), largest + 1));
    }
    const ssize_t n = ::read(file.get(), out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Refused(reason, std::strerror(errno));
    if (n == 0) break;
    got += std::size_t(n);
  }
  if (got > largest) {
    size = got;
    return InputRead::kTooLarge;
  }
  out.resize(got);
  bytes = std::move(out);
  return InputRead::kRead;
}

}  // namespace hosts
