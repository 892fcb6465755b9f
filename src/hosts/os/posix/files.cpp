/*
 * Wraps the POSIX file calls, with failures left in errno or returned as its value. Descriptors
 * are opened close-on-exec, so a program started meanwhile does not inherit them.
 */
#include "hosts/os/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace os {

int CreateTemporary(const std::string& path) {
  // The mode is what a plain open would give.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// O_NONBLOCK keeps the open from hanging on a FIFO that has no writer yet.
int OpenInput(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }

bool IsDeviceName(const std::string&) { return false; }

bool IsSocketMode(unsigned mode) { return S_ISSOCK(mode); }

int OpenStream(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC); }

ssize_t WriteSome(int fd, const void* data, size_t size) {
  // SIGPIPE blocked for the write, and taken back if it raised one.
  sigset_t pipe_signal, old_mask, pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  sigpending(&pending);
  // A SIGPIPE pending before the write belongs to someone else and must not be swallowed below.
  const bool was_pending = sigismember(&pending, SIGPIPE);
  const ssize_t n = ::write(fd, data, size);
  const int error = errno;
  // The zero timeout takes the signal without waiting. It must go before the mask is restored, or
  // it would be delivered then.
  if (n < 0 && error == EPIPE && !was_pending) {
    const timespec now{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  // The signal calls above may have changed errno; the caller needs the write's.
  errno = error;
  return n;
}

void StandardStreamsAsBytes() {}

int RenameOver(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace os
