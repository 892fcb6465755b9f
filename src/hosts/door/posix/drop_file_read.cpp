// POSIX's side of ReadDropFile: the file opened without waiting and read whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hosts/door/door_io.h"
#include "hosts/door/drop_file.h"
#include "hosts/run/command_line.h"

namespace hosts {

namespace {
// A drop file is a few hundred bytes; anything far larger is something else.
constexpr size_t kLongestFile = 64 * 1024;

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}
}  // namespace

bool ReadDropFile(const std::string& path, DropFile& out, std::string& error) {
  const std::string name = PrintablePath(path);
  // Without blocking: a FIFO with no writer would wait for one forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = name + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  struct stat status {};
  std::string text;
  if (::fstat(fd, &status) != 0) {
    error = name + ": cannot be read: " + std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    error = name + ": is " + KindOf(status.st_mode) + ", not a drop file (DOOR32.SYS or DOOR.SYS)";
  } else {
    text.resize(kLongestFile + 1);
    size_t length = 0;
    ssize_t n = 0;
    while (length < text.size() && (n = ::read(fd, text.data() + length, text.size() - length)) > 0)
      length += size_t(n);
    text.resize(length);
    if (n < 0) {
      error = name + ": cannot be read: " + std::strerror(errno);
    } else if (length > kLongestFile) {
      error = name + ": longer than 64 KB, not a drop file (DOOR32.SYS or DOOR.SYS)";
    }
  }
  ::close(fd);
  if (!error.empty()) return false;
  if (!ParseDropFile(text, LargestDoorHandle(), out, error)) {
    error = name + ": " + error;
    return false;
  }
  return true;
}

}  // namespace hosts
