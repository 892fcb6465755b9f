// SIGINT (on Windows the console's Ctrl+C and Ctrl-Break), noted for the
// window's event loop to act on.
#pragma once

namespace hosts {

void CatchInterrupts();
// True once for each interrupt received since the last call.
bool TakeInterrupt();

}  // namespace hosts
