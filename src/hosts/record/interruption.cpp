#include "hosts/record/interruption.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

#include "platform/exit_status.h"

namespace hosts {

namespace {
struct Watched {
  int signal;
  const char* name;
  const char* message;  // for the second signal, written by the handler
};
constexpr Watched kWatched[] = {
    {SIGINT, "SIGINT", "intro: stopped at once by SIGINT; nothing written\n"},
    {SIGTERM, "SIGTERM", "intro: stopped at once by SIGTERM; nothing written\n"},
    {SIGHUP, "SIGHUP", "intro: stopped at once by SIGHUP; nothing written\n"},
    {SIGPIPE, "SIGPIPE", "intro: stopped at once by SIGPIPE; nothing written\n"},
};
constexpr size_t kCount = sizeof kWatched / sizeof kWatched[0];

// What the handler touches: lock-free atomics and flags, and a path written
// only while its flag is clear. The compare-and-swap makes only one of two
// signals that come at once, in two threads, the first.
std::atomic<int> caught{0};
// A lock inside the atomic could deadlock a handler that interrupts its holder.
static_assert(std::atomic<int>::is_always_lock_free);
volatile sig_atomic_t line_open = 0;
volatile sig_atomic_t have_file = 0;
char file_to_remove[PATH_MAX];
struct sigaction previous[kCount];
bool installed[kCount];

// Uses write and strlen, which may be called from a signal handler, unlike stdio.
void Write(const char* text) {
  const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

void EndAtOnce(int signal) {
  if (have_file) ::unlink(file_to_remove);
  if (line_open) Write("\n");
  for (const Watched& w : kWatched)
    if (w.signal == signal) Write(w.message);
  ::_exit(exit_status::Signalled(signal));
}

void OnSignal(int signal) {
  int none = 0;
  // The first one starts the clock on the stop, which a write to a FIFO
  // nobody reads, in whatever thread, could hold up for ever.
  if (caught.compare_exchange_strong(none, signal)) {
    ::alarm(kLongestStopSeconds);
    return;
  }
  EndAtOnce(signal);
}

void OnStopTooLong(int) { EndAtOnce(caught.load()); }

struct sigaction previous_alarm;
bool alarm_installed = false;
}  // namespace

InterruptionWatch::InterruptionWatch() {
  caught.store(0);
  line_open = 0;
  for (size_t i = 0; i < kCount; ++i) {
    installed[i] = false;
    if (::sigaction(kWatched[i].signal, nullptr, &previous[i]) != 0 || previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed[i] = ::sigaction(kWatched[i].signal, &action, nullptr) == 0;
  }
  struct sigaction action {};
  action.sa_handler = OnStopTooLong;
  sigemptyset(&action.sa_mask);
  alarm_installed = ::sigaction(SIGALRM, &action, &previous_alarm) == 0;
}

InterruptionWatch::~InterruptionWatch() {
  ::alarm(0);
  if (alarm_installed) ::sigaction(SIGALRM, &previous_alarm, nullptr);
  for (size_t i = 0; i < kCount; ++i)
    if (installed[i]) ::sigaction(kWatched[i].signal, &previous[i], nullptr);
  have_file = 0;
  line_open = 0;
}

int CaughtSignal() { return caught.load(); }

const char* StoppingSignalName(int signal) {
  for (const Watched& w : kWatched)
    if (w.signal == signal) return w.name;
  return "a signal";
}

void RemoveOnSecondSignal(const std::string& path) {
  // The flag is cleared before the path changes and set after it is complete, so the handler does
  // not unlink a half-written name. A path that does not fit with its terminating null is not
  // registered.
  have_file = 0;
  if (path.empty() || path.size() >= sizeof file_to_remove) return;
  std::memcpy(file_to_remove, path.c_str(), path.size() + 1);
  have_file = 1;
}

void NoteOpenProgressLine(bool open) { line_open = open; }

}  // namespace hosts
