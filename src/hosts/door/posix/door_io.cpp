// POSIX's side of door_io.h: descriptors, ppoll with the ending signals let
// in, and the kernel's queues (SIOCOUTQ, TIOCOUTQ, FIONREAD) as what it holds.
#include "hosts/door/door_io.h"

#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace hosts {

namespace {
// A write to a pipe or a terminal, which may block, stays within what
// poll() promises room for; a socket's never blocks.
constexpr size_t kLargestWrite = 512;
constexpr size_t kLargestSocketWrite = 16 * 1024;

enum class Queue { kNone, kTcp, kSocket, kTerminal, kPipe };

int Fd(DoorHandle handle) { return int(handle); }
}  // namespace

DoorHandle StandardInputHandle() { return STDIN_FILENO; }
DoorHandle StandardOutputHandle() { return STDOUT_FILENO; }
std::uint64_t LargestDoorHandle() { return 65535; }

bool IsSocket(DoorHandle handle) {
  struct stat status {};
  return ::fstat(Fd(handle), &status) == 0 && S_ISSOCK(status.st_mode);
}

std::string WhyNotACaller(DoorHandle handle) {
  const int fd = Fd(handle);
  if (!IsSocket(handle)) return "is not an open socket";
  int type = 0, listening = 0;
  socklen_t length = sizeof type;
  if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type != SOCK_STREAM)
    return type == SOCK_DGRAM ? "is a datagram socket, not a caller's connection"
                              : "is not a stream socket, not a caller's connection";
  length = sizeof listening;
  if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0 && listening)
    return "is a listening socket, not a caller's connection";
  sockaddr_storage peer{};
  length = sizeof peer;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
    return "is a socket with no caller connected";
  return "";
}

std::string HowReached(DoorHandle) { return ""; }

struct DoorIo::State {
  int input_fd, output_fd;
  bool input_socket, output_socket;
  Queue queue = Queue::kNone;
  bool opened = false, raw = false;
  termios saved{};
};

DoorIo::DoorIo(DoorHandle input, DoorHandle output)
    : state_(new State{Fd(input), Fd(output), IsSocket(input), IsSocket(output)}) {
  State& s = *state_;
  struct stat status {};
  tcp_info info{};
  socklen_t length = sizeof info;
  if (s.output_socket) {
    s.queue = ::getsockopt(s.output_fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 ? Queue::kTcp : Queue::kSocket;
  } else if (::isatty(s.output_fd)) {
    s.queue = Queue::kTerminal;
  } else if (::fstat(s.output_fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
    s.queue = Queue::kPipe;
  }
}

DoorIo::~DoorIo() { Restore(); }

void DoorIo::Open() {
  State& s = *state_;
  if (s.opened) return;
  s.opened = true;
  if (::isatty(s.input_fd) && ::tcgetattr(s.input_fd, &s.saved) == 0) {
    termios raw = s.saved;
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    s.raw = ::tcsetattr(s.input_fd, TCSADRAIN, &raw) == 0;
  }
}

void DoorIo::Restore() {
  State& s = *state_;
  if (!s.opened) return;
  s.opened = false;
  if (s.raw) ::tcsetattr(s.input_fd, TCSADRAIN, &s.saved);
  s.raw = false;
}

size_t DoorIo::LargestWrite() const { return state_->output_socket ? kLargestSocketWrite : kLargestWrite; }

size_t DoorIo::Pending() {
  State& s = *state_;
  int n = 0;
  switch (s.queue) {
    case Queue::kTcp:
    case Queue::kSocket:
      // Of a TCP socket, what the caller has not acknowledged: bytes on
      // their way through a slow link are as stale as those not yet sent.
      // Of a local socket, what the other side has not read.
      if (::ioctl(s.output_fd, SIOCOUTQ, &n) == 0) return size_t(std::max(n, 0));
      break;
    case Queue::kTerminal:
      if (::ioctl(s.output_fd, TIOCOUTQ, &n) == 0) return size_t(std::max(n, 0));
      break;
    case Queue::kPipe:
      if (::ioctl(s.output_fd, FIONREAD, &n) == 0) return size_t(std::max(n, 0));
      break;
    case Queue::kNone: return 0;
  }
  s.queue = Queue::kNone;
  return 0;
}

bool DoorIo::Handed() { return true; }

std::chrono::microseconds DoorIo::RoundTrip() const {
  tcp_info info{};
  socklen_t length = sizeof info;
  if (state_->queue != Queue::kTcp || ::getsockopt(state_->output_fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
    return {};
  return std::chrono::microseconds(info.tcpi_rtt);
}

bool DoorIo::Wait(bool want_input, bool want_room, std::chrono::nanoseconds timeout, Ready& ready, std::string& error) {
  const State& s = *state_;
  // The ending signals, held while the door works (DoorSignals), let in here.
  sigset_t mask;
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigdelset(&mask, signal);
  timeout = std::max(std::chrono::nanoseconds(0), timeout);
  const timespec wait{time_t(timeout.count() / 1'000'000'000), long(timeout.count() % 1'000'000'000)};
  // The output is watched even when nothing is to be written: an error or
  // hangup there is the caller gone.
  pollfd fds[2] = {{s.output_fd, short(want_room ? POLLOUT : 0), 0}, {s.input_fd, POLLIN, 0}};
  ready = {};
  const int n = ::ppoll(fds, want_input ? 2 : 1, &wait, &mask);
  if (n < 0 && errno != EINTR) {
    error = std::strerror(errno);
    return false;
  }
  if (n <= 0) return true;
  ready.input = want_input && fds[1].revents;
  ready.room = fds[0].revents & POLLOUT;
  ready.closed = fds[0].revents & (POLLERR | POLLHUP | POLLNVAL);
  return true;
}

long DoorIo::Write(const char* data, size_t length, std::string& error) {
  const State& s = *state_;
  // On a socket, without touching the flags the board set on it.
  const ssize_t n = s.output_socket ? ::send(s.output_fd, data, length, MSG_DONTWAIT | MSG_NOSIGNAL)
                                    : ::write(s.output_fd, data, length);
  if (n > 0) return long(n);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  error = n < 0 ? std::strerror(errno) : "nothing written";
  return -1;
}

DoorIo::Read DoorIo::TakeInput(std::string& bytes, std::string& error) {
  const State& s = *state_;
  char buffer[4096];
  const ssize_t n = s.input_socket ? ::recv(s.input_fd, buffer, sizeof buffer, MSG_DONTWAIT)
                                   : ::read(s.input_fd, buffer, sizeof buffer);
  if (n > 0) {
    bytes.append(buffer, size_t(n));
    return Read::kSome;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return Read::kNone;
  if (n == 0) return Read::kEnded;
  // A pty whose other side has gone reads EIO.
  error = std::strerror(errno);
  return Read::kFailed;
}

}  // namespace hosts
