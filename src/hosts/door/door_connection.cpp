#include "hosts/door/door_connection.h"

#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/exit_status.h"

namespace hosts {

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

// A write to a pipe or a terminal, which may block, stays within what
// poll() promises room for; a socket's never blocks.
constexpr size_t kLargestWrite = 512;
constexpr size_t kLargestSocketWrite = 16 * 1024;
// The budget saves up at most this much for a burst.
constexpr double kBurstSeconds = 0.1;
constexpr size_t kSmallestBurst = 64;
// Within a budget, bytes go in slices of about this long, not one by one.
constexpr double kSliceSeconds = 0.02;
// How often the kernel's queue is looked at while it holds back output.
constexpr std::chrono::milliseconds kLook{10};

timespec Timeout(nanoseconds left) {
  left = std::max(nanoseconds(0), left);
  return timespec{time_t(left.count() / 1'000'000'000), long(left.count() % 1'000'000'000)};
}
}  // namespace

bool IsSocket(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

std::string WhyNotACaller(int fd) {
  if (!IsSocket(fd)) return "is not an open socket";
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

DoorConnection::DoorConnection(int input_fd, int output_fd, bool telnet, uint32_t baud,
                               std::chrono::milliseconds stall_limit, std::ostream& log)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      input_socket_(IsSocket(input_fd)),
      output_socket_(IsSocket(output_fd)),
      queue_(Queue::kNone),
      telnet_(telnet),
      bytes_per_second_(baud / 10.0),  // 8 data bits, a start and a stop bit
      stall_limit_(stall_limit),
      log_(log),
      refilled_(Clock::now()),
      progressed_(Clock::now()) {
  struct stat status {};
  tcp_info info{};
  socklen_t length = sizeof info;
  if (output_socket_) {
    queue_ = ::getsockopt(output_fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 ? Queue::kTcp : Queue::kSocket;
  } else if (::isatty(output_fd)) {
    queue_ = Queue::kTerminal;
  } else if (::fstat(output_fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
    queue_ = Queue::kPipe;
  }
}

DoorConnection::~DoorConnection() { Restore(); }

void DoorConnection::Open() {
  if (opened_) return;
  if (::isatty(input_fd_) && ::tcgetattr(input_fd_, &saved_) == 0) {
    termios raw = saved_;
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw_ = ::tcsetattr(input_fd_, TCSADRAIN, &raw) == 0;
  }
  signals_.Hold();
  opened_ = true;
}

void DoorConnection::Restore() {
  if (!opened_) return;
  opened_ = false;
  if (raw_) ::tcsetattr(input_fd_, TCSADRAIN, &saved_);
  raw_ = false;
  signals_.Release();
}

void DoorConnection::Queued(std::string_view bytes, bool whole) {
  if (bytes.empty()) return;
  if (Unsent() == 0) {
    queued_.clear(), units_.clear(), sent_ = 0;
    if (last_pending_ == 0) progressed_ = Clock::now();
  }
  units_.push_back(Unit{queued_.size(), whole});
  queued_ += bytes;
}

void DoorConnection::Send(std::string_view bytes) { Queued(telnet_ ? EscapeTelnet(bytes) : std::string(bytes), false); }

void DoorConnection::SendCommand(std::string_view command) { Queued(command, true); }

std::chrono::microseconds DoorConnection::RoundTrip() const {
  tcp_info info{};
  socklen_t length = sizeof info;
  if (queue_ != Queue::kTcp || ::getsockopt(output_fd_, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return {};
  return std::chrono::microseconds(info.tcpi_rtt);
}

void DoorConnection::Look(size_t pending, Clock::time_point now) {
  window_.Observe(pending, now, RoundTrip());
  Watch(pending, now);
}

size_t DoorConnection::Pending() {
  int n = 0;
  switch (queue_) {
    case Queue::kTcp:
    case Queue::kSocket:
      // Of a TCP socket, what the caller has not acknowledged: bytes on
      // their way through a slow link are as stale as those not yet sent.
      // Of a local socket, what the other side has not read.
      if (::ioctl(output_fd_, SIOCOUTQ, &n) == 0) return size_t(std::max(n, 0));
      break;
    case Queue::kTerminal:
      if (::ioctl(output_fd_, TIOCOUTQ, &n) == 0) return size_t(std::max(n, 0));
      break;
    case Queue::kPipe:
      if (::ioctl(output_fd_, FIONREAD, &n) == 0) return size_t(std::max(n, 0));
      break;
    case Queue::kNone: return 0;
  }
  queue_ = Queue::kNone;
  return 0;
}

bool DoorConnection::Idle() {
  if (Unsent() != 0) return false;
  const size_t pending = Pending();
  const auto now = Clock::now();
  Look(pending, now);
  return window_.Room(pending) > 0;
}

size_t DoorConnection::Budget(double seconds) const {
  const size_t link = window_.Window();
  if (bytes_per_second_ <= 0) return link;
  return std::min(link, std::max<size_t>(1, size_t(bytes_per_second_ * seconds)));
}

void DoorConnection::DropUnsent() {
  if (Unsent() == 0) return;
  // The unit that was being sent; the ones after it go whole.
  auto unit =
      std::upper_bound(units_.begin(), units_.end(), sent_, [](size_t at, const Unit& u) { return at < u.start; }) - 1;
  const size_t end = unit + 1 == units_.end() ? queued_.size() : (unit + 1)->start;
  size_t cut = unit->start;
  if (unit->whole && sent_ > unit->start) {
    cut = end;
  } else {
    // Forward from the unit's start, a sequence or doubled 0xFF at a time.
    while (cut < sent_) {
      if (queued_[cut] == '\x1b' && cut + 1 < end && queued_[cut + 1] == '[') {
        cut += 2;
        while (cut < end && !(queued_[cut] >= '@' && queued_[cut] <= '~')) ++cut;
        ++cut;
      } else {
        cut += telnet_ && uint8_t(queued_[cut]) == 0xFF ? 2 : 1;
      }
    }
    cut = std::min(cut, end);
  }
  queued_.resize(cut);
  units_.erase(
      std::upper_bound(units_.begin(), units_.end(), cut, [](size_t at, const Unit& u) { return at <= u.start; }),
      units_.end());
}

void DoorConnection::Refill() {
  const auto now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - refilled_).count();
  refilled_ = now;
  const double most = std::max(double(kSmallestBurst), bytes_per_second_ * kBurstSeconds);
  tokens_ = std::min(most, tokens_ + seconds * bytes_per_second_);
}

void DoorConnection::Lost(const std::string& why) {
  Restore();
  log_ << "intro: the caller's connection was lost (" << why << "); ending the door\n";
  log_.flush();
  std::_Exit(exit_status::kConnectionLost);
}

void DoorConnection::Watch(size_t pending, Clock::time_point now) {
  if (Unsent() == 0 && pending == 0) {
    progressed_ = now;
  } else if (pending < last_pending_) {
    progressed_ = now;
  } else if (now - progressed_ >= stall_limit_) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(stall_limit_).count();
    Lost("the caller has taken nothing for " + std::to_string(seconds) + " s");
  }
  last_pending_ = pending;
}

void DoorConnection::SendSome(size_t most) {
  const size_t length = std::min({Unsent(), most, output_socket_ ? kLargestSocketWrite : kLargestWrite});
  if (length == 0) return;
  const char* data = queued_.data() + sent_;
  // On a socket, without touching the flags the board set on it.
  const ssize_t n = output_socket_ ? ::send(output_fd_, data, length, MSG_DONTWAIT | MSG_NOSIGNAL)
                                   : ::write(output_fd_, data, length);
  if (n > 0) {
    const auto now = Clock::now();
    sent_ += size_t(n);
    window_.Wrote(size_t(n), now);
    progressed_ = now;
    if (bytes_per_second_ > 0) tokens_ -= double(n);
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  Lost(n < 0 ? std::strerror(errno) : "nothing written");
}

void DoorConnection::TakeInput(std::string& keys) {
  char buffer[4096];
  const ssize_t n =
      input_socket_ ? ::recv(input_fd_, buffer, sizeof buffer, MSG_DONTWAIT) : ::read(input_fd_, buffer, sizeof buffer);
  if (n > 0) {
    const std::string_view bytes(buffer, size_t(n));
    keys += telnet_ ? telnet_reader_.Keys(bytes) : std::string(bytes);
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  // The caller has said all they will (a half-close, the end of a pipe);
  // whether they still read shows when the door writes.
  if (n == 0) {
    input_ended_ = true;
    return;
  }
  // A pty whose other side has gone reads EIO.
  Lost(std::strerror(errno));
}

std::string DoorConnection::WaitUntil(Clock::time_point deadline) {
  std::string keys;
  for (bool first = true;; first = false) {
    if (DoorSignals::Waiting()) return keys;
    const auto now = Clock::now();
    // At least one look, so that a deadline already past still sends and reads.
    if (!keys.empty() || (!first && now >= deadline)) return keys;
    Refill();
    const size_t pending = Pending();
    Look(pending, now);
    const size_t room = window_.Room(pending);
    const double slice = std::min(double(std::min(Unsent(), room)),
                                  std::clamp(bytes_per_second_ * kSliceSeconds, 1.0, double(kLargestWrite)));
    const bool may_send = Unsent() > 0 && room > 0 && (bytes_per_second_ <= 0 || tokens_ >= slice);
    auto left = std::chrono::duration_cast<nanoseconds>(deadline - now);
    // Held back by the kernel's queue: until the next look at it. By the
    // budget: until it allows the next slice.
    if (Unsent() > 0 && room == 0) left = std::min<nanoseconds>(left, kLook);
    if (Unsent() > 0 && room > 0 && !may_send)
      left = std::min(left, nanoseconds(int64_t((slice - tokens_) / bytes_per_second_ * 1e9) + 1));
    // The output is watched even when nothing is to be written: an error or
    // hangup there is the caller gone.
    pollfd fds[2] = {{output_fd_, short(may_send ? POLLOUT : 0), 0}, {input_fd_, POLLIN, 0}};
    const timespec timeout = Timeout(left);
    const int ready = ::ppoll(fds, input_ended_ ? 1 : 2, &timeout, signals_.WaitMask());
    if (ready < 0 && errno != EINTR) Lost(std::strerror(errno));
    if (ready <= 0) continue;
    if (!input_ended_ && fds[1].revents) TakeInput(keys);
    if (fds[0].revents & POLLOUT) SendSome(bytes_per_second_ > 0 ? std::min(room, size_t(tokens_)) : room);
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) Lost("the output was closed");
  }
}

void DoorConnection::Drain(Clock::time_point until, bool until_read) {
  for (;;) {
    if (DoorSignals::Waiting()) return;
    const auto now = Clock::now();
    if (now >= until) return;
    const size_t pending = Pending();
    Look(pending, now);
    if (Unsent() == 0 && (!until_read || pending == 0)) return;
    pollfd fd{output_fd_, short(Unsent() ? POLLOUT : 0), 0};
    const timespec timeout = Timeout(std::min(std::chrono::duration_cast<nanoseconds>(until - now),
                                              Unsent() ? nanoseconds(stall_limit_) : nanoseconds(kLook)));
    const int ready = ::ppoll(&fd, 1, &timeout, signals_.WaitMask());
    if (ready < 0 && errno != EINTR) Lost(std::strerror(errno));
    if (ready <= 0) continue;
    if (fd.revents & POLLOUT) SendSome(SIZE_MAX);
    if (fd.revents & (POLLERR | POLLHUP | POLLNVAL)) Lost("the output was closed");
  }
}

}  // namespace hosts
