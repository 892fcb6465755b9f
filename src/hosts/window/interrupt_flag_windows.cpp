#include <windows.h>

#include <atomic>

#include "hosts/window/interrupt_flag.h"

namespace hosts {

namespace {
std::atomic<bool> interrupted{false};

// Called on a thread of its own; the console's Ctrl+C and Ctrl-Break are
// SIGINT's counterparts. A closing console is left to end the process.
BOOL WINAPI NoteInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  interrupted.store(true);
  return TRUE;
}
}  // namespace

void CatchInterrupts() { SetConsoleCtrlHandler(NoteInterrupt, TRUE); }

bool TakeInterrupt() { return interrupted.exchange(false); }

}  // namespace hosts
