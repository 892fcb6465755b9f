/*
 * Blocks SIGPIPE for a scope and discards what was raised before unblocking.
 */
#include "hosts/os/pipe_signal.h"

#include <signal.h>

namespace os {

struct PipeSignalBlocked::Masks {
  sigset_t pipe, old;
};

PipeSignalBlocked::PipeSignalBlocked() : masks_(std::make_unique<Masks>()) {
  sigemptyset(&masks_->pipe);
  sigaddset(&masks_->pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &masks_->pipe, &masks_->old);
}

PipeSignalBlocked::~PipeSignalBlocked() {
  const timespec now{0, 0};
  // Polls until none is pending; one left over would be delivered by the unmasking below.
  while (sigtimedwait(&masks_->pipe, nullptr, &now) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &masks_->old, nullptr);
}

}  // namespace os
