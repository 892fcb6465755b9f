// POSIX's side of door_signals.h: the three blocked, with handlers that note
// which came; DoorIo::Wait's ppoll lets them in.
#include "hosts/door/door_signals.h"

#include <signal.h>

#include <atomic>

namespace hosts {

namespace {
constexpr int kEnding[3] = {SIGTERM, SIGHUP, SIGINT};
std::atomic<int> taken{0};

void OnEnding(int signal) { taken.store(signal); }
}  // namespace

struct DoorSignals::Saved {
  bool held = false;
  sigset_t mask{};
  struct sigaction actions[3] = {}, pipe = {};
};

DoorSignals::DoorSignals() : saved_(new Saved) {}
DoorSignals::~DoorSignals() { Release(); }

void DoorSignals::Hold() {
  Saved& s = *saved_;
  if (s.held) return;
  taken.store(0);
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : kEnding) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &s.mask);
  struct sigaction action {};
  action.sa_handler = OnEnding;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) sigaction(kEnding[i], &action, &s.actions[i]);
  action.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &action, &s.pipe);
  s.held = true;
}

void DoorSignals::Release() {
  Saved& s = *saved_;
  if (!s.held) return;
  s.held = false;
  // Let in while the handlers still only note them: one that came too late
  // to be taken does not kill the process on its way out.
  sigprocmask(SIG_SETMASK, &s.mask, nullptr);
  for (int i = 0; i < 3; ++i) sigaction(kEnding[i], &s.actions[i], nullptr);
  sigaction(SIGPIPE, &s.pipe, nullptr);
}

int DoorSignals::Waiting() { return taken.load(); }
int DoorSignals::Take() { return taken.exchange(0); }

const char* EndingsForHelp() { return "SIGTERM, SIGHUP and SIGINT end the door"; }

const char* SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
  }
  return "a signal";
}

}  // namespace hosts
