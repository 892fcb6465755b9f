// Windows' side of output_stream.h: a pipe or a device (NUL, CON) is opened
// at once; a named pipe's server has no reader to wait for.
#include "hosts/run/output_stream.h"

#include <cerrno>
#include <cstring>

#include "hosts/os/files.h"

namespace hosts {

int OpenOutputStream(const std::string& path, std::string& error, int) {
  const int fd = os::OpenStream(path);
  if (fd < 0) error = std::strerror(errno);
  return fd;
}

}  // namespace hosts
