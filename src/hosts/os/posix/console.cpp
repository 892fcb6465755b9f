/*
 * Writes to the controlling terminal through /dev/tty, so redirected standard streams do not
 * matter.
 */
#include "hosts/os/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace os {

void WriteToConsole(const std::string& text) {
  const int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal before any byte went out is no failure; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  ::close(fd);
}

}  // namespace os
