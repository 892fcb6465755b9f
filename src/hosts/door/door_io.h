// The caller's connection as the operating system gives it: its handles,
// their bytes, the wait for input or room with a deadline, and what the
// system still holds of what was handed over. POSIX: descriptors, ppoll and
// the kernel's queues. Windows: handles and sockets, by Winsock where the
// handle is a socket to it and by overlapped file I/O otherwise, a thread
// each way, and the pending writes as the queue. Nothing of it is closed:
// the board owns it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace hosts {

// A descriptor (POSIX) or a HANDLE or SOCKET (Windows).
using DoorHandle = std::uintptr_t;

DoorHandle StandardInputHandle();
DoorHandle StandardOutputHandle();
// The largest handle a drop file may name: a descriptor's on POSIX, a
// UINT_PTR's on Windows.
std::uint64_t LargestDoorHandle();

// True when `handle` is an open socket (on Windows: one Winsock knows).
bool IsSocket(DoorHandle handle);
// Why `handle` cannot be a caller's connection ("" when it can): not an open
// socket, a datagram socket, a listening socket or one not connected.
std::string WhyNotACaller(DoorHandle handle);

// How the door reaches `handle`, for its log line: "" on POSIX; on Windows
// " by Winsock" or " by file I/O" (a socket Winsock does not know).
std::string HowReached(DoorHandle handle);

class DoorIo {
 public:
  DoorIo(DoorHandle input, DoorHandle output);
  ~DoorIo();  // Restore()
  DoorIo(const DoorIo&) = delete;
  DoorIo& operator=(const DoorIo&) = delete;

  // Raw input where the input is a terminal or console (and, on Windows, a
  // console's output taking ANSI in code page 437). Restore: as found, idempotent.
  void Open();
  void Restore();

  // The most one Write should be given.
  size_t LargestWrite() const;
  // What the system holds of what was handed over; 0 where it cannot tell.
  size_t Pending();
  // Everything Write took is with the system: at once on POSIX; on
  // Windows once the writer has written it.
  bool Handed();
  // A TCP connection's smoothed round trip; 0 where it has none or cannot tell.
  std::chrono::microseconds RoundTrip() const;

  struct Ready {
    bool input = false;   // Read has something to say
    bool room = false;    // Write may be given bytes
    bool closed = false;  // the output was closed or broken
  };
  // Waits up to `timeout` for input (with `want_input`), room for output
  // (with `want_room`) or an ending signal (DoorSignals), whichever first;
  // false with `error` where the wait itself failed.
  bool Wait(bool want_input, bool want_room, std::chrono::nanoseconds timeout, Ready& ready, std::string& error);

  // Bytes taken: > 0; 0 none just now; < 0 the connection broke (`error`).
  long Write(const char* data, size_t length, std::string& error);
  enum class Read { kSome, kNone, kEnded, kFailed };
  // Appends what has come to `bytes`; kEnded at the end of the input (a
  // half-close, a pipe's end), kFailed with `error` where it broke.
  Read TakeInput(std::string& bytes, std::string& error);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hosts
