// SIGTERM, SIGHUP and SIGINT, by which a board ends a door (the caller's
// time is up, the node is shut down, the operator pressed a key): held back
// while the door works and let in only while it waits on the connection, so
// that each is taken at a point where the caller's screen can be put right.
#pragma once

#include <signal.h>

namespace hosts {

class DoorSignals {
 public:
  // Blocks the three, with handlers that note which came; SIGPIPE ignored
  // (a write to a caller gone fails instead).
  void Hold();
  // The signal mask and the handlers as Hold found them. Idempotent.
  void Release();

  // For ppoll: the mask Hold found, the three let in.
  const sigset_t* WaitMask() const { return held_ ? &waiting_ : nullptr; }
  // The signal that came and was not yet taken, or 0.
  static int Waiting();
  // The same, taken: a later one is noted afresh.
  static int Take();

 private:
  bool held_ = false;
  sigset_t saved_mask_{}, waiting_{};
  struct sigaction saved_[3] = {}, saved_pipe_ = {};
};

// "SIGTERM", "SIGHUP", "SIGINT"; "signal N" for another.
const char* SignalName(int signal);

}  // namespace hosts
