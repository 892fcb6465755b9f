#include "hosts/window/x_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>

#include "platform/exit_status.h"

namespace hosts {

namespace {
// Set and read on any thread: SDL's wake-up connection is used by the
// machine thread, and Xlib calls the handler on the thread that reads.
std::atomic<unsigned long> watched_window{0};
std::atomic<bool> window_gone{false};
std::atomic<bool> closing{false};
std::atomic<bool> reported{false};
struct sigaction pipe_action_before {};

void WriteLine(const char* text, int length) {
  // stdio may be locked by the thread that Xlib interrupted.
  while (length > 0) {
    const ssize_t n = write(STDERR_FILENO, text, size_t(length));
    if (n <= 0) return;
    text += n;
    length -= int(n);
  }
}

int OnXError(Display* display, XErrorEvent* error) {
  const bool about_a_window = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (about_a_window && closing.load()) return 0;
  if (about_a_window && error->resourceid == watched_window.load() && error->resourceid != 0) {
    window_gone.store(true);
    return 0;
  }
  // Anything else is one failed request, not a reason to stop; say so once.
  if (!reported.exchange(true)) {
    char reason[128];
    XGetErrorText(display, error->error_code, reason, sizeof reason);
    char line[256];
    const int length = std::snprintf(line, sizeof line, "intro: X error ignored: %s (request %d.%d)\n", reason,
                                     int(error->request_code), int(error->minor_code));
    WriteLine(line, length < int(sizeof line) ? length : int(sizeof line) - 1);
  }
  return 0;
}

// Xlib ends the process if this returns.
[[noreturn]] int OnConnectionLost(Display*) {
  static constexpr char kLine[] = "intro: lost the connection to the X display\n";
  WriteLine(kLine, int(sizeof kLine) - 1);
  _exit(exit_status::kDisplayLost);
}
}  // namespace

void OwnXErrors() {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnConnectionLost);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &pipe_action_before);
}

void DisownXErrors() {
  XSetErrorHandler(nullptr);
  XSetIOErrorHandler(nullptr);
  sigaction(SIGPIPE, &pipe_action_before, nullptr);
}

void WatchXWindow(unsigned long window) { watched_window.store(window); }

bool XWindowGone() { return window_gone.load(); }

void ExpectXWindowGone() { closing.store(true); }

}  // namespace hosts
