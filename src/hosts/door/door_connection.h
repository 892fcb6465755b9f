// The caller's connection as the board hands it over: standard input and
// output (a pty or pipes) or one socket. Output is queued and sent without
// blocking, within the connection's baud rate; keys are read while the
// machine waits. Nothing of it is closed and its descriptors' flags are
// left alone: the board owns them.
#pragma once

#include <termios.h>

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "hosts/door/telnet.h"

namespace hosts {

// True when `fd` is an open socket.
bool IsSocket(int fd);

class DoorConnection {
 public:
  // `telnet`: the connection speaks the telnet protocol. `baud` 0: no
  // budget but the connection's own pace.
  DoorConnection(int input_fd, int output_fd, bool telnet, uint32_t baud, std::ostream& log);
  ~DoorConnection();  // Restore()
  DoorConnection(const DoorConnection&) = delete;
  DoorConnection& operator=(const DoorConnection&) = delete;

  // Raw input where the input is a terminal, SIGPIPE ignored, SIGHUP taken
  // as the caller gone.
  void Open();
  // The terminal settings and signal handlers as found. Idempotent.
  void Restore();

  // Queues `bytes` (0xFF doubled on telnet).
  void Send(std::string_view bytes);
  // Queues a telnet command as it is.
  void SendCommand(std::string_view command);
  bool Idle() const { return queued_.empty(); }
  // About what the budget lets through in `seconds`; unlimited without one.
  size_t Budget(double seconds) const;

  // Sends what is queued and reads what arrives until `deadline`; returns
  // once keys have come or the deadline has passed, with the key bytes.
  // A connection found dropped (end of input, EPIPE, ECONNRESET, a hangup)
  // ends the process here, with exit_status::kConnectionLost and one log line.
  std::string WaitUntil(std::chrono::steady_clock::time_point deadline);
  // Sends everything queued, for up to `longest`, regardless of the budget.
  void Drain(std::chrono::milliseconds longest);

 private:
  void TakeInput(std::string& keys);
  void SendSome(size_t most);
  [[noreturn]] void Lost(const std::string& why);
  void Refill();

  int input_fd_, output_fd_;
  bool input_socket_, output_socket_;
  bool telnet_;
  double bytes_per_second_;  // 0: unlimited
  std::ostream& log_;
  TelnetReader telnet_reader_;
  std::string queued_;
  size_t sent_ = 0;  // of queued_
  double tokens_ = 0;
  std::chrono::steady_clock::time_point refilled_;
  bool opened_ = false, raw_ = false;
  termios saved_{};
};

}  // namespace hosts
