#include "hosts/os/pipe_signal.h"

namespace os {

// A write to a pipe whose reader has gone fails with EPIPE: nothing to hold.
struct PipeSignalBlocked::Masks {};

PipeSignalBlocked::PipeSignalBlocked() = default;
PipeSignalBlocked::~PipeSignalBlocked() = default;

}  // namespace os
