/*
 * A signal handler raises one flag and polling clears it, so several interrupts between two polls
 * count as one.
 */
#include "hosts/window/interrupt_flag.h"

#include <atomic>
#include <csignal>

namespace hosts {

namespace {
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void NoteInterrupt(int) { interrupted.store(true); }
}  // namespace

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  // Restartable system calls resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

bool TakeInterrupt() { return interrupted.exchange(false); }

}  // namespace hosts
