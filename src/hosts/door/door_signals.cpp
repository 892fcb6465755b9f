#include "hosts/door/door_signals.h"

#include <atomic>

namespace hosts {

namespace {
constexpr int kEnding[3] = {SIGTERM, SIGHUP, SIGINT};
std::atomic<int> taken{0};

void OnEnding(int signal) { taken.store(signal); }
}  // namespace

void DoorSignals::Hold() {
  if (held_) return;
  taken.store(0);
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : kEnding) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &saved_mask_);
  waiting_ = saved_mask_;
  for (const int signal : kEnding) sigdelset(&waiting_, signal);
  struct sigaction action {};
  action.sa_handler = OnEnding;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) sigaction(kEnding[i], &action, &saved_[i]);
  action.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &action, &saved_pipe_);
  held_ = true;
}

void DoorSignals::Release() {
  if (!held_) return;
  held_ = false;
  // Let in while the handlers still only note them: one that came too late
  // to be taken does not kill the process on its way out.
  sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
  for (int i = 0; i < 3; ++i) sigaction(kEnding[i], &saved_[i], nullptr);
  sigaction(SIGPIPE, &saved_pipe_, nullptr);
}

int DoorSignals::Waiting() { return taken.load(); }
int DoorSignals::Take() { return taken.exchange(0); }

const char* SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
  }
  return "a signal";
}

}  // namespace hosts
