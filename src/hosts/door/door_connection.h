// The caller's connection as the board hands it over: standard input and
// output (a pty or pipes) or one socket. Output is queued and handed to the
// kernel without blocking, within the connection's baud rate and no more
// than the link has shown it takes (LinkWindow), so nothing stale piles up
// in the kernel's queue; keys are read while the machine waits. Nothing of
// it is closed and its descriptors' flags are left alone: the board owns
// them. What differs between systems is DoorIo's.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/door/door_io.h"
#include "hosts/door/door_signals.h"
#include "hosts/door/link_window.h"
#include "hosts/door/telnet.h"

namespace hosts {

class DoorConnection {
 public:
  // `telnet`: the connection speaks the telnet protocol. `baud` 0: no
  // budget but the link's own pace. A caller who takes nothing of what is
  // waiting for `stall_limit` is taken as gone.
  DoorConnection(DoorHandle input, DoorHandle output, bool telnet, uint32_t baud, std::chrono::milliseconds stall_limit,
                 std::ostream& log);
  ~DoorConnection();  // Restore()
  DoorConnection(const DoorConnection&) = delete;
  DoorConnection& operator=(const DoorConnection&) = delete;

  // Raw input where the input is a terminal or console; the ending signals
  // held (DoorSignals).
  void Open();
  // The terminal settings and signal handling as found. Idempotent.
  void Restore();

  // Queues `bytes` (0xFF doubled on telnet).
  void Send(std::string_view bytes);
  // Queues a telnet command as it is.
  void SendCommand(std::string_view command);
  // Nothing queued and room in the kernel: the next picture may go.
  bool Idle();
  // About what a picture may take, `seconds` of the link: the budget's share
  // and no more than the kernel may hold.
  size_t Budget(double seconds) const;
  // What is queued and not yet handed over is dropped, but for the rest of
  // a control sequence or telnet command already begun.
  void DropUnsent();

  // Sends what is queued and reads what arrives until `deadline`; returns
  // once keys have come, a signal has, or the deadline has passed, with the
  // key bytes. A connection found dropped (EPIPE, ECONNRESET, a hangup), or
  // a caller who takes nothing for the stall limit, ends the process here,
  // with exit_status::kConnectionLost and one log line. The end of the
  // input (a half-close) is not a drop: no more keys come, that is all.
  std::string WaitUntil(std::chrono::steady_clock::time_point deadline);
  // Sends everything queued regardless of the budget and, with
  // `until_read`, waits until the kernel holds none of it (a socket's peer
  // or a pipe's reader has read it all; a TCP socket has sent it), without
  // it until all is handed to the system (DoorIo::Handed); returns early on
  // a signal or at `until`. Ends the process as WaitUntil does.
  void Drain(std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max(),
             bool until_read = true);

  // The ending signal that came (DoorSignals) and was not yet taken, or 0;
  // taken with this.
  int TakeSignal() { return DoorSignals::Take(); }
  bool InputEnded() const { return input_ended_; }
  // Ends the process with exit_status::kConnectionLost and one log line.
  [[noreturn]] void Lost(const std::string& why);

 private:
  struct Unit {
    size_t start;
    bool whole;  // a telnet command: dropped whole or not at all
  };

  void Queued(std::string_view bytes, bool whole);
  size_t Unsent() const { return queued_.size() - sent_; }
  // What the kernel holds of what was handed over; 0 where it cannot tell.
  size_t Pending();
  // Takes note of progress, and ends the door when there has been none for the stall limit.
  void Watch(size_t pending, std::chrono::steady_clock::time_point now);
  // Both of those, with the window told what the kernel holds.
  void Look(size_t pending, std::chrono::steady_clock::time_point now);
  void TakeInput(std::string& keys);
  void SendSome(size_t most);
  void Refill();

  DoorIo io_;
  bool telnet_;
  double bytes_per_second_;  // 0: unlimited
  std::chrono::milliseconds stall_limit_;
  std::ostream& log_;
  TelnetReader telnet_reader_;
  std::string queued_;
  std::vector<Unit> units_;  // where each Send of queued_ starts
  size_t sent_ = 0;          // of queued_
  double tokens_ = 0;
  std::chrono::steady_clock::time_point refilled_, progressed_;
  size_t last_pending_ = 0;
  LinkWindow window_;
  bool input_ended_ = false;
  bool opened_ = false;
  DoorSignals signals_;
};

}  // namespace hosts
