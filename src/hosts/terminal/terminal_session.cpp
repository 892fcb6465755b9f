/*
 * Takes the terminal over, gives it back, and handles signals in between. The signal handler just
 * sets a flag and writes to a pipe; the real work is done by FollowSignals, which WaitUntil and
 * Write call, so it may run on the thread that reads keys or the one that draws. `output_` and
 * `entered_` keep the two apart: output, stopping and restoring hold the lock, and nothing is
 * drawn once the terminal is given back. The lock is recursive because Write holds it while
 * FollowSignals may take it again.
 */
#include "hosts/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/exit_status.h"

namespace hosts {

namespace {
// Leaves a cut-off sixel image and synchronized update, resets colours,
// shows the cursor and returns to the main screen.
constexpr std::string_view kRestore = "\x1b\\\x1b[?2026l\x1b[0m\x1b[?25h\x1b[?1049l";
// The switch to the alternate screen comes before the clear, so the shell's screen keeps its
// contents.
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";

// Set by the handler and taken with exchange, so one request is acted on once. They belong to the
// process, not to a session, and must be lock-free to be touched in a signal handler.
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
  // The write below may change errno under the code that was interrupted.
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
  // The flag is set before the byte is sent, so whoever the pipe wakes finds it. A failed write is
  // ignored: if the pipe is full, the poll wakes anyway.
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
  // Made once and kept for later sessions. Non-blocking at both ends, so neither the handler nor
  // the draining can hang. Without a pipe the descriptors stay -1, which poll skips.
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

// Unlike Write, does not follow signals when interrupted, so a take-over or restore sequence is
// not itself broken off by another one.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(size_t(n));
  }
}
}  // namespace

TerminalSession::TerminalSession(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {}

TerminalSession::~TerminalSession() { Restore(); }

bool TerminalSession::Enter() {
  if (!TakeTerminal(true)) return false;
  // Cleared before the handlers go in, so that a signal from an earlier session is not acted on in
  // this one.
  terminating_signal.store(0);
  interrupted.store(false);
  resized.store(false);
  stop_asked.store(false);
  continued.store(false);
  InstallHandlers();
  entered_ = true;
  return true;
}

// With `read_settings` the present settings become the ones to give back; without it `saved_`
// stays as it is. With no input descriptor just the screen is taken over.
bool TerminalSession::TakeTerminal(bool read_settings) {
  if (input_fd_ >= 0) {
    if (read_settings && ::tcgetattr(input_fd_, &saved_) != 0) return false;
    termios raw = saved_;
    // Without ICRNL the Enter key arrives as 13 rather than 10, and without IXON Ctrl+S and Ctrl+Q
    // arrive as bytes.
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    // Without ISIG, Ctrl+C and Ctrl+Z are bytes to read, not signals; without ICANON, keys come
    // singly instead of by the line.
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(input_fd_, TCSADRAIN, &raw);
  }
  WriteAll(output_fd_, kEnter);
  return true;
}

void TerminalSession::GiveBackTerminal() {
  WriteAll(output_fd_, kRestore);
  // TCSADRAIN waits until the restoring sequence has been sent before the settings change.
  if (input_fd_ >= 0) ::tcsetattr(input_fd_, TCSADRAIN, &saved_);
}

// Waits for a write in progress on the other thread. Clearing `entered_` makes a second call, such
// as the destructor's, do nothing.
void TerminalSession::Restore() {
  std::lock_guard<std::recursive_mutex> lock(output_);
  if (!entered_) return;
  entered_ = false;
  GiveBackTerminal();
  RestoreHandlers();
}

void TerminalSession::FollowSignals() {
  // First, because it does not return when a terminating signal is pending.
  EndIfTerminated();
  if (stop_asked.exchange(false)) Stop();
  if (continued.exchange(false)) Continue();
}

void TerminalSession::Stop() {
  std::lock_guard<std::recursive_mutex> lock(output_);
  if (!entered_) return;
  // The shell gets its terminal as it gave it; the process then stops as
  // it would have without a handler, and goes on here after SIGCONT.
  GiveBackTerminal();
  // The default action has to be in place for the raise to stop the process; execution resumes
  // after it on SIGCONT.
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
  // No old action is saved here, or SIG_DFL would replace the one RestoreHandlers is to put back.
  Catch(SIGTSTP, nullptr);
  // The user may have changed the settings meanwhile (stty); they are the
  // ones to give back at the end.
  TakeTerminal(true);
  // The SIGCONT that ended the stop has set this too; left set, it would have Continue take the
  // terminal a second time.
  continued.store(false);
  // The screen was just cleared, and a reported resize is what makes the player redraw everything.
  resized.store(true);
}

void TerminalSession::Continue() {
  std::lock_guard<std::recursive_mutex> lock(output_);
  continued.store(false);
  if (!entered_) return;
  // After a SIGSTOP that could not be seen, the shell may have set the
  // terminal as it likes: raw again, and the picture drawn anew.
  TakeTerminal(false);
  resized.store(true);
}

void TerminalSession::EndIfTerminated() {
  const int signal = terminating_signal.load();
  if (signal == 0) return;
  // Must come before the default action is set, since it puts the earlier handlers back.
  Restore();
  // Ending by the signal itself gives the parent the status it expects.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  // Reached if the raise did not end the process, for instance because the signal is blocked.
  std::_Exit(exit_status::Signalled(signal));
}

// A terminal that reports no size is taken as 80 by 24, with 0 for the unknown pixel size.
TerminalSize TerminalSession::Size() const {
  winsize size{};
  if (::ioctl(output_fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return TerminalSize{80, 24, 0, 0};
  return TerminalSize{size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

// Returns at the first input, interrupt or resize, or at the deadline with nothing. Input that
// ReportsSixel left behind comes first.
TerminalEvents TerminalSession::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  TerminalEvents events;
  events.input.swap(pending_input_);
  for (;;) {
    FollowSignals();
    events.interrupt = interrupted.exchange(false) || events.interrupt;
    events.resized = resized.exchange(false) || events.resized;
    // Checked before the deadline, so a deadline already past still collects signals and leftover
    // input.
    if (!events.input.empty() || events.interrupt || events.resized) return events;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds(0)) return events;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    // Split into whole seconds and the rest: 1,500,000,000 ns becomes 1 s and 500,000,000 ns.
    const timespec timeout{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    pollfd fds[2] = {{wake_pipe[0], POLLIN, 0}, {input_fd_, POLLIN, 0}};
    // Once input has ended, just the pipe is polled; a closed descriptor would be ready every time
    // and the loop would spin.
    const bool reading = input_fd_ >= 0 && input_open_;
    const int ready = ::ppoll(fds, reading ? 2 : 1, &timeout, nullptr);
    // A timeout or a signal: the top of the loop looks at the flags and the deadline again.
    if (ready <= 0) continue;
    if (fds[0].revents) DrainWakePipe();
    if (reading && fds[1].revents) {
      char buffer[4096];
      const ssize_t n = ::read(input_fd_, buffer, sizeof buffer);
      if (n > 0) {
        events.input.append(buffer, size_t(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        input_open_ = false;  // the terminal has gone from under standard input
      }
    }
  }
}

void TerminalSession::Write(std::string_view bytes) {
  std::lock_guard<std::recursive_mutex> lock(output_);
  if (!entered_) return;
  while (!bytes.empty()) {
    const ssize_t n = ::write(output_fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      // A signal breaks off a blocked write, so a terminal that accepts no output cannot hold up
      // the end of the process.
      FollowSignals();
      continue;
    }
    if (n <= 0) return;
    bytes.remove_prefix(size_t(n));
  }
  FollowSignals();
}

// Asks for the device attributes and collects input until the answer is complete or time runs out,
// which counts as no. Without an input descriptor no answer can be read, so the full timeout
// passes.
bool TerminalSession::ReportsSixel(std::chrono::milliseconds timeout) {
  Write("\x1b[c");
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string got;
  bool resize = false;
  // What is not the answer is left for the caller's next wait.
  auto leave = [&](std::string rest, bool sixel) {
    pending_input_ = std::move(rest);
    // Put back at the end rather than at once, or each WaitUntil in the loop would return
    // immediately with the same resize.
    if (resize) resized.store(true);
    return sixel;
  };
  for (;;) {
    TerminalEvents events = WaitUntil(deadline);
    // The answer may arrive in pieces, mixed with typed keys.
    got += events.input;
    resize = resize || events.resized;
    if (events.interrupt) {
      interrupted.store(true);
      return leave(got, false);
    }
    const size_t start = got.find("\x1b[?");
    const size_t end = start == std::string::npos ? std::string::npos : got.find('c', start);
    if (end != std::string::npos) {
      // The added semicolons let 4 match in any position: "62;4;22" becomes ";62;4;22;", while 14
      // or 42 does not match.
      const std::string parameters = ";" + got.substr(start + 3, end - start - 3) + ";";
      // Bytes before and after the answer are kept as typed keys.
      return leave(got.substr(0, start) + got.substr(end + 1), parameters.find(";4;") != std::string::npos);
    }
    if (std::chrono::steady_clock::now() >= deadline) return leave(got, false);
  }
}

}  // namespace hosts
