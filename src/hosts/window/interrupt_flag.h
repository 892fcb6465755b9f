// SIGINT, noted for the window's event loop to act on.
#pragma once

namespace hosts {

void CatchInterrupts();
// True once for each SIGINT received since the last call.
bool TakeInterrupt();

}  // namespace hosts
