// The terminal the intro plays in: raw keyboard input (output processing
// left on, so line ends still return to column 1), the alternate screen,
// no cursor, and the signals that concern it. Everything is put back as it
// was on every way out, and while the job is stopped (SIGTSTP); after
// SIGCONT the terminal is taken again and the picture drawn anew.
#pragma once

#include <termios.h>

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>

namespace hosts {

struct TerminalSize {
  int columns = 0, rows = 0;
  int pixel_width = 0, pixel_height = 0;  // 0 when the terminal does not say
};

// What arrived while waiting.
struct TerminalEvents {
  std::string input;       // bytes typed
  bool interrupt = false;  // SIGINT
  bool resized = false;    // SIGWINCH
};

class TerminalSession {
 public:
  // `input_fd` is -1 when standard input is not the terminal; keys are then
  // not read.
  TerminalSession(int input_fd, int output_fd);
  ~TerminalSession();  // Restore()
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Raw input, alternate screen, hidden cursor, signal handlers. False (and
  // nothing changed) when the terminal's settings cannot be read.
  bool Enter();
  // Back to the main screen with the cursor shown, colours reset, the
  // settings as found and the signals' old handlers. Idempotent.
  void Restore();

  TerminalSize Size() const;

  // Waits until `deadline` or until something arrives, whichever is first.
  // A SIGTERM, SIGHUP or SIGPIPE restores the terminal and ends the process
  // by that signal, here or in Write; a SIGTSTP restores it and stops the
  // process, which on SIGCONT takes the terminal again and reports
  // `resized` so that the whole picture is drawn.
  TerminalEvents WaitUntil(std::chrono::steady_clock::time_point deadline);

  // Writes all of `bytes` with one write() where the terminal takes them;
  // nothing once restored. May be called from another thread than the rest.
  void Write(std::string_view bytes);

  // Asks for the primary device attributes and waits up to `timeout` for
  // the answer; true when it lists sixel graphics (4). Keys typed meanwhile
  // are kept for the next WaitUntil.
  bool ReportsSixel(std::chrono::milliseconds timeout);

 private:
  // Raw input and the alternate screen, reading the settings to give back
  // first when asked; false when they cannot be read.
  bool TakeTerminal(bool read_settings);
  void GiveBackTerminal();
  void FollowSignals();
  void EndIfTerminated();
  void Stop();
  void Continue();

  int input_fd_, output_fd_;
  bool input_open_ = true;
  // Held while writing and restoring, so that a restore never lands inside
  // a picture; recursive, as a signal seen mid-write restores from there.
  std::recursive_mutex output_;
  bool entered_ = false;
  termios saved_{};
  std::string pending_input_;
};

}  // namespace hosts
