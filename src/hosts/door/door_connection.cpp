/*
 * Carries bytes between the caller and the program. Send and SendCommand only append to `queued_`,
 * where `sent_` marks how far the output has gone; WaitUntil and Drain do the actual sending, and
 * WaitUntil also collects keys. The baud rate is kept by a token count that Refill raises with the
 * time passed and SendSome lowers by the bytes written. A lost connection is not reported to
 * callers: Lost restores the terminal and ends the process.
 */
#include "hosts/door/door_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>

#include "platform/exit_status.h"

namespace hosts {

namespace {
// Signal actions belong to the whole process, so only one connection may be open at a time: a
// second Open would save the first one's handlers as those to restore.
std::atomic<bool> hung_up{false};
struct sigaction saved_hup, saved_pipe;

// Small writes, so that a slow connection never holds much that is stale.
constexpr size_t kLargestWrite = 512;
// The budget saves up at most this much for a burst.
constexpr double kBurstSeconds = 0.1;
// Lifts the cap on slow lines: at 2400 baud, 240 bytes a second, a tenth of a second would allow
// just 24.
constexpr size_t kSmallestBurst = 64;
// Within a budget, bytes go in slices of about this long, not one by one.
constexpr double kSliceSeconds = 0.02;

// Only sets the flag; the loops in WaitUntil and Drain act on it, since logging and restoring do
// not belong in a signal handler.
void OnHangup(int) { hung_up.store(true); }
}  // namespace

bool IsSocket(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

DoorConnection::DoorConnection(int input_fd, int output_fd, bool telnet, uint32_t baud, std::ostream& log)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      input_socket_(IsSocket(input_fd)),
      output_socket_(IsSocket(output_fd)),
      telnet_(telnet),
      bytes_per_second_(baud / 10.0),  // 8 data bits, a start and a stop bit
      log_(log),
      refilled_(std::chrono::steady_clock::now()) {}

DoorConnection::~DoorConnection() { Restore(); }

void DoorConnection::Open() {
  if (opened_) return;
  if (::isatty(input_fd_) && ::tcgetattr(input_fd_, &saved_) == 0) {
    termios raw = saved_;
    // Carriage returns, Ctrl+S and, with ISIG off below, Ctrl+C then arrive as plain bytes. Output
    // processing is left as it was.
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw_ = ::tcsetattr(input_fd_, TCSADRAIN, &raw) == 0;
  }
  // Cleared before the handler goes in, so that a hangup arriving right after is not wiped out.
  hung_up.store(false);
  struct sigaction action {};
  action.sa_handler = OnHangup;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, &saved_hup);
  action.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &action, &saved_pipe);
  opened_ = true;
}

void DoorConnection::Restore() {
  if (!opened_) return;
  // Cleared first, as Restore is reached from the destructor and Lost as well as directly.
  opened_ = false;
  if (raw_) ::tcsetattr(input_fd_, TCSADRAIN, &saved_);
  raw_ = false;
  sigaction(SIGHUP, &saved_hup, nullptr);
  sigaction(SIGPIPE, &saved_pipe, nullptr);
}

void DoorConnection::Send(std::string_view bytes) {
  if (sent_ == queued_.size()) queued_.clear(), sent_ = 0;
  queued_ += telnet_ ? EscapeTelnet(bytes) : std::string(bytes);
}

// Escaping would double the command's leading 0xFF and make it data.
void DoorConnection::SendCommand(std::string_view command) {
  if (sent_ == queued_.size()) queued_.clear(), sent_ = 0;
  queued_ += command;
}

size_t DoorConnection::Budget(double seconds) const {
  if (bytes_per_second_ <= 0) return SIZE_MAX;
  // At least 1, so that a very slow line still gets something. At 2400 baud a 35th of a second
  // gives 6.
  return std::max<size_t>(1, size_t(bytes_per_second_ * seconds));
}

void DoorConnection::Refill() {
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - refilled_).count();
  refilled_ = now;
  // The cap must not fall below the slice WaitUntil waits for, or that slice would never be
  // allowed; so kBurstSeconds has to stay at or above kSliceSeconds.
  const double most = std::max(double(kSmallestBurst), bytes_per_second_ * kBurstSeconds);
  tokens_ = std::min(most, tokens_ + seconds * bytes_per_second_);
}

void DoorConnection::Lost(const std::string& why) {
  Restore();
  log_ << "intro: the caller's connection was lost (" << why << "); ending the door\n";
  log_.flush();
  // Runs no destructors and flushes no streams, hence the explicit Restore and flush before it.
  std::_Exit(exit_status::kConnectionLost);
}

void DoorConnection::SendSome(size_t most) {
  const size_t length = std::min({queued_.size() - sent_, most, kLargestWrite});
  if (length == 0) return;
  const char* data = queued_.data() + sent_;
  // On a socket, without touching the flags the board set on it.
  const ssize_t n = output_socket_ ? ::send(output_fd_, data, length, MSG_DONTWAIT | MSG_NOSIGNAL)
                                   : ::write(output_fd_, data, length);
  if (n > 0) {
    sent_ += size_t(n);
    // Drain sends without regard to the budget, so this can go below zero; later WaitUntil calls
    // then hold back until the debt is made up.
    if (bytes_per_second_ > 0) tokens_ -= double(n);
    // Idle looks at `queued_` alone, so the string must be emptied as soon as its last byte has
    // gone.
    if (sent_ == queued_.size()) queued_.clear(), sent_ = 0;
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  Lost(n < 0 ? std::strerror(errno) : "nothing written");
}

void DoorConnection::TakeInput(std::string& keys) {
  char buffer[4096];
  const ssize_t n = input_socket_ ? ::recv(input_fd_, buffer, sizeof buffer, MSG_DONTWAIT)
                                  : ::read(input_fd_, buffer, sizeof buffer);
  if (n > 0) {
    const std::string_view bytes(buffer, size_t(n));
    keys += telnet_ ? telnet_reader_.Keys(bytes) : std::string(bytes);
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  // A pty whose other side has gone reads EIO.
  Lost(n == 0 ? "end of input" : std::strerror(errno));
}

std::string DoorConnection::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  using std::chrono::nanoseconds;
  std::string keys;
  for (bool first = true;; first = false) {
    if (hung_up.load()) Lost("hangup");
    const auto now = std::chrono::steady_clock::now();
    // At least one look, so that a deadline already past still sends and reads.
    if (!keys.empty() || (!first && now >= deadline)) return keys;
    Refill();
    // At 9600 baud, 960 bytes a second, a slice is 19.2 bytes; with 4 tokens in hand the wait
    // below is about 16 ms. A shorter remainder counts as a whole slice. The lower bound of 1
    // ensures that SendSome is offered at least one byte.
    const double slice =
        std::min(double(queued_.size() - sent_), std::clamp(bytes_per_second_ * kSliceSeconds, 1.0, double(kLargestWrite)));
    const bool may_send = !Idle() && (bytes_per_second_ <= 0 || tokens_ >= slice);
    auto left = std::max(nanoseconds(0), std::chrono::duration_cast<nanoseconds>(deadline - now));
    // With a budget, until it allows the next slice.
    if (!Idle() && !may_send)
      left = std::min(left, nanoseconds(int64_t((slice - tokens_) / bytes_per_second_ * 1e9) + 1));
    pollfd fds[2] = {{input_fd_, POLLIN, 0}, {output_fd_, POLLOUT, 0}};
    // Nanoseconds in a timespec also hold a deadline of time_point::max(), which poll's int of
    // milliseconds could not.
    const timespec timeout{time_t(left.count() / 1'000'000'000), long(left.count() % 1'000'000'000)};
    // The output is watched only when sending is allowed; otherwise a writable descriptor would
    // end each wait at once and the loop would spin.
    const int ready = ::ppoll(fds, may_send ? 2 : 1, &timeout, nullptr);
    if (ready < 0 && errno != EINTR) Lost(std::strerror(errno));
    if (ready <= 0) continue;
    // Taken on a hangup or error too, as the read itself tells waiting bytes from the end of
    // input.
    if (fds[0].revents) TakeInput(keys);
    if (may_send && (fds[1].revents & (POLLERR | POLLHUP))) Lost("the output was closed");
    if (may_send && (fds[1].revents & POLLOUT)) SendSome(bytes_per_second_ > 0 ? size_t(tokens_) : SIZE_MAX);
  }
}

// Input is not read here, so keys typed meanwhile wait for the next WaitUntil. When time runs out,
// the rest stays queued.
void DoorConnection::Drain(std::chrono::milliseconds longest) {
  const auto deadline = std::chrono::steady_clock::now() + longest;
  while (!Idle()) {
    if (hung_up.load()) Lost("hangup");
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd fd{output_fd_, POLLOUT, 0};
    const int ready = ::poll(&fd, 1, int(left.count()));
    if (ready < 0 && errno != EINTR) Lost(std::strerror(errno));
    if (ready <= 0) continue;
    if (fd.revents & (POLLERR | POLLHUP)) Lost("the output was closed");
    SendSome(SIZE_MAX);
  }
}

}  // namespace hosts
