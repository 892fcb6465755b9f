// Windows' side of door_signals.h: the console's handler notes Ctrl+C and
// Ctrl-Break as SIGINT, its closing, logging off or shutting down as
// SIGTERM, and wakes DoorIo::Wait. A caller's Ctrl+C in the door's raw
// console is a key, as on a POSIX terminal.
#include "hosts/door/door_signals.h"

#include <windows.h>

#include <atomic>
#include <csignal>

#include "hosts/door/windows/door_signal_event.h"

namespace hosts {

namespace {
std::atomic<int> taken{0};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  taken.store(interrupt ? SIGINT : SIGTERM);
  SetEvent(DoorSignalEvent());
  // A closing console ends the process once this returns: the door ends it
  // first, with the caller's screen put right (EndOnSignal).
  if (!interrupt) Sleep(INFINITE);
  return TRUE;
}
}  // namespace

void* DoorSignalEvent() {
  static const HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  return event;
}

struct DoorSignals::Saved {
  bool held = false;
};

DoorSignals::DoorSignals() : saved_(new Saved) {}
DoorSignals::~DoorSignals() { Release(); }

void DoorSignals::Hold() {
  if (saved_->held) return;
  taken.store(0);
  ResetEvent(DoorSignalEvent());
  saved_->held = SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
}

void DoorSignals::Release() {
  if (!saved_->held) return;
  saved_->held = false;
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

int DoorSignals::Waiting() { return taken.load(); }

int DoorSignals::Take() {
  ResetEvent(DoorSignalEvent());
  return taken.exchange(0);
}

const char* EndingsForHelp() {
  return "the console's Ctrl-Break (SIGINT), Ctrl+C where the caller is not on the console (SIGINT) and its closing "
         "(SIGTERM) end the door";
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "Ctrl+C or Ctrl-Break";
    case SIGTERM: return "the console's closing";
  }
  return "a signal";
}

}  // namespace hosts
