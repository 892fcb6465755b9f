#include "hosts/run/output_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hosts/run/printable_text.h"

namespace hosts {

namespace {
constexpr long kPollNanoseconds = 20'000'000;

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Signals held off between the waits and let in only during them, so that
// one caught while the loop opens or reckons is not lost: it ends the next
// wait at once.
class SignalsBetweenWaits {
 public:
  SignalsBetweenWaits() {
    sigset_t held;
    sigfillset(&held);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP}) sigdelset(&held, fault);
    pthread_sigmask(SIG_BLOCK, &held, &outside_);
  }
  ~SignalsBetweenWaits() { pthread_sigmask(SIG_SETMASK, &outside_, nullptr); }
  SignalsBetweenWaits(const SignalsBetweenWaits&) = delete;
  SignalsBetweenWaits& operator=(const SignalsBetweenWaits&) = delete;

  // False when a signal was caught before or during the wait.
  bool Wait(long nanoseconds) const {
    const timespec pause{0, nanoseconds};
    return !(::ppoll(nullptr, 0, &pause, &outside_) != 0 && errno == EINTR);
  }

 private:
  sigset_t outside_;
};

void Say(const std::string& line) {
  const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
  (void)ignored;
}
}  // namespace

int OpenOutputStream(const std::string& path, std::string& error, int wait_seconds) {
  const double start = Now();
  bool told = false;
  const SignalsBetweenWaits signals;
  for (;;) {
    // Without O_NONBLOCK a FIFO's open waits for a reader, for ever.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      const int flags = ::fcntl(fd, F_GETFL);
      if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
      }
      return fd;
    }
    if (errno != ENXIO) {
      error = std::strerror(errno);
      return -1;
    }
    const double waited = Now() - start;
    if (waited >= wait_seconds) {
      error = "no reader opened the FIFO within " + std::to_string(wait_seconds) + " s";
      return -1;
    }
    if (!told && waited * 1000 >= kReaderWaitNoticeMilliseconds) {
      Say("intro: waiting for a reader of " + PrintablePath(path) + " (at most " + std::to_string(wait_seconds) +
          " s)\n");
      told = true;
    }
    if (!signals.Wait(kPollNanoseconds)) {
      error = "interrupted while waiting for a reader";
      return -1;
    }
  }
}

}  // namespace hosts
