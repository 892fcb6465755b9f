// The endings a board or its operator gives a door (POSIX: SIGTERM, SIGHUP,
// SIGINT, as the caller's time is up, the node is shut down, the operator
// pressed a key; Windows: the console's Ctrl+C and Ctrl-Break, counted as
// SIGINT, and its closing, logging off or shutting down, as SIGTERM): held
// back while the door works and let in only while it waits on the
// connection (DoorIo::Wait), so that each is taken at a point where the
// caller's screen can be put right.
#pragma once

#include <memory>

namespace hosts {

class DoorSignals {
 public:
  DoorSignals();
  ~DoorSignals();
  DoorSignals(const DoorSignals&) = delete;
  DoorSignals& operator=(const DoorSignals&) = delete;

  // Holds the endings, noting which came; on POSIX SIGPIPE ignored (a write
  // to a caller gone fails instead).
  void Hold();
  // The handling as Hold found it. Idempotent.
  void Release();

  // The ending that came and was not yet taken, as its signal number, or 0.
  static int Waiting();
  // The same, taken: a later one is noted afresh.
  static int Take();

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// For the help: which endings end the door, and with what status.
const char* EndingsForHelp();

// "SIGTERM", "SIGHUP", "SIGINT" (on Windows "Ctrl+C or Ctrl-Break" and "the
// console's closing"); "a signal" for another.
const char* SignalName(int signal);

}  // namespace hosts
