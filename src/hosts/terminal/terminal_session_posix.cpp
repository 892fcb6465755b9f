// The POSIX side of the session: termios raw input, signals through a wake
// pipe, job control; while the job is stopped (SIGTSTP) the terminal is as
// it was, and after SIGCONT it is taken again and the picture drawn anew.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "hosts/terminal/terminal_session.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {
// Leaves a cut-off sixel image and synchronized update, resets colours,
// shows the cursor and returns to the main screen.
constexpr std::string_view kRestore = "\x1b\\\x1b[?2026l\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";

std::atomic<int> terminating_signal{0};
std::atomic<bool> interrupted{false};
std::atomic<bool> resized{false};
std::atomic<bool> stop_asked{false};
std::atomic<bool> continued{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
int wake_pipe[2] = {-1, -1};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction saved_actions[std::size(kSignals)];

void OnSignal(int signal) {
  const int saved_errno = errno;
  if (signal == SIGINT) {
    interrupted.store(true);
  } else if (signal == SIGWINCH) {
    resized.store(true);
  } else if (signal == SIGTSTP) {
    stop_asked.store(true);
  } else if (signal == SIGCONT) {
    continued.store(true);
  } else {
    terminating_signal.store(signal);
  }
  const char byte = char(signal);
  if (wake_pipe[1] >= 0) (void)!::write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

void Catch(int signal, struct sigaction* old) {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked write or poll returns to look
  sigaction(signal, &action, old);
}

void InstallHandlers() {
  if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  for (size_t i = 0; i < std::size(kSignals); ++i) Catch(kSignals[i], &saved_actions[i]);
}

void RestoreHandlers() {
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &saved_actions[i], nullptr);
}

void DrainWakePipe() {
  char buffer[64];
  while (wake_pipe[0] >= 0 && ::read(wake_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(size_t(n));
  }
}
}  // namespace

struct TerminalSession::Device {
  // Standard input is -1 when it is not the terminal; keys are then not read.
  int input_fd = ::isatty(STDIN_FILENO) ? STDIN_FILENO : -1;
  int output_fd = STDOUT_FILENO;
  bool input_open = true;
  termios saved{};

  // Raw input and the alternate screen, reading the settings to give back
  // first when asked; false when they cannot be read.
  bool TakeTerminal(bool read_settings) {
    if (input_fd >= 0) {
      if (read_settings && ::tcgetattr(input_fd, &saved) != 0) return false;
      termios raw = saved;
      raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
      raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
      raw.c_cc[VMIN] = 1;
      raw.c_cc[VTIME] = 0;
      ::tcsetattr(input_fd, TCSADRAIN, &raw);
    }
    WriteAll(output_fd, kEnter);
    return true;
  }

  void GiveBackTerminal() {
    WriteAll(output_fd, kRestore);
    if (input_fd >= 0) ::tcsetattr(input_fd, TCSADRAIN, &saved);
  }

  static void FollowSignals(TerminalSession& session) {
    EndIfTerminated(session);
    if (stop_asked.exchange(false)) Stop(session);
    if (continued.exchange(false)) Continue(session);
  }

  static void Stop(TerminalSession& session) {
    std::lock_guard<std::recursive_mutex> lock(session.output_);
    if (!session.entered_) return;
    // The shell gets its terminal as it gave it; the process then stops as
    // it would have without a handler, and goes on here after SIGCONT.
    session.device_->GiveBackTerminal();
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
    Catch(SIGTSTP, nullptr);
    // The user may have changed the settings meanwhile (stty); they are the
    // ones to give back at the end.
    session.device_->TakeTerminal(true);
    continued.store(false);
    resized.store(true);
  }

  static void Continue(TerminalSession& session) {
    std::lock_guard<std::recursive_mutex> lock(session.output_);
    continued.store(false);
    if (!session.entered_) return;
    // After a SIGSTOP that could not be seen, the shell may have set the
    // terminal as it likes: raw again, and the picture drawn anew.
    session.device_->TakeTerminal(false);
    resized.store(true);
  }

  static void EndIfTerminated(TerminalSession& session) {
    const int signal = terminating_signal.load();
    if (signal == 0) return;
    session.Restore();
    // Ending by the signal itself gives the parent the status it expects.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(exit_status::Signalled(signal));
  }
};

TerminalSession::TerminalSession() : device_(std::make_unique<Device>()) {}

TerminalSession::~TerminalSession() { Restore(); }

bool TerminalSession::Enter() {
  if (!device_->TakeTerminal(true)) return false;
  terminating_signal.store(0);
  interrupted.store(false);
  resized.store(false);
  stop_asked.store(false);
  continued.store(false);
  InstallHandlers();
  entered_ = true;
  return true;
}

void TerminalSession::Restore() {
  std::lock_guard<std::recursive_mutex> lock(output_);
  if (!entered_) return;
  entered_ = false;
  device_->GiveBackTerminal();
  RestoreHandlers();
}

void TerminalSession::Finish(std::string_view closing) {
  Restore();
  // Output processing is on: each \n returns to column 1.
  WriteAll(device_->output_fd, closing);
}

TerminalSize TerminalSession::Size() const {
  winsize size{};
  if (::ioctl(device_->output_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return TerminalSize{80, 24, 0, 0};
  return TerminalSize{size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

TerminalEvents TerminalSession::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  TerminalEvents events = std::exchange(pending_, {});
  Device& device = *device_;
  for (;;) {
    Device::FollowSignals(*this);
    events.interrupt = interrupted.exchange(false) || events.interrupt;
    events.resized = resized.exchange(false) || events.resized;
    if (!events.input.empty() || events.interrupt || events.resized) return events;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds(0)) return events;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec timeout{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    pollfd fds[2] = {{wake_pipe[0], POLLIN, 0}, {device.input_fd, POLLIN, 0}};
    const bool reading = device.input_fd >= 0 && device.input_open;
    const int ready = ::ppoll(fds, reading ? 2 : 1, &timeout, nullptr);
    if (ready <= 0) continue;
    if (fds[0].revents) DrainWakePipe();
    if (reading && fds[1].revents) {
      char buffer[4096];
      const ssize_t n = ::read(device.input_fd, buffer, sizeof buffer);
      if (n > 0) {
        events.input.append(buffer, size_t(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        device.input_open = false;  // the terminal has gone from under standard input
      }
    }
  }
}

void TerminalSession::Write(std::string_view bytes) {
  std::lock_guard<std::recursive_mutex> lock(output_);
  if (!entered_) return;
  while (!bytes.empty()) {
    const ssize_t n = ::write(device_->output_fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      Device::FollowSignals(*this);
      continue;
    }
    if (n <= 0) return;
    bytes.remove_prefix(size_t(n));
  }
  Device::FollowSignals(*this);
}

}  // namespace hosts
