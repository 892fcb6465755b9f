// The terminal the intro plays in: raw keyboard input, the alternate
// screen, no cursor, and what the system tells meanwhile (signals, the
// console's events). Everything is put back as it was on every way out.
// One header, two sides that CMake picks: terminal_session_posix.cpp (a
// termios terminal, its signals and job control) and
// terminal_session_windows.cpp (the console in its virtual-terminal mode).
#pragma once

#include <chrono>
#include <memory>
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
  std::string input;       // bytes typed, as a terminal sends them
  bool interrupt = false;  // SIGINT; the console's Ctrl-Break
  bool resized = false;    // SIGWINCH; the console's window resized
};

class TerminalSession {
 public:
  // The terminal on standard output; keys are read from standard input
  // where that is the terminal too.
  TerminalSession();
  ~TerminalSession();  // Restore()
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Raw input, alternate screen, hidden cursor, the system's handlers. False
  // (and nothing changed) when the terminal's settings cannot be read.
  bool Enter();
  // Back to the main screen with the cursor shown, colours reset, the
  // settings as found and the old handlers. Idempotent.
  void Restore();
  // Restore(), with `closing` (UTF-8 text with colour codes, lines ending
  // in \n) then printed on the main screen as the terminal shows it.
  void Finish(std::string_view closing);

  TerminalSize Size() const;

  // Waits until `deadline` or until something arrives, whichever is first.
  // On POSIX a SIGTERM, SIGHUP or SIGPIPE restores the terminal and ends
  // the process by that signal, here or in Write; a SIGTSTP restores it and
  // stops the process, which on SIGCONT takes the terminal again and
  // reports `resized` so that the whole picture is drawn. A closing console
  // restores it and ends the process as SIGTERM would.
  TerminalEvents WaitUntil(std::chrono::steady_clock::time_point deadline);

  // Writes all of `bytes` in one go where the terminal takes them; nothing
  // once restored. May be called from another thread than the rest.
  void Write(std::string_view bytes);

  // Asks for the primary device attributes and waits up to `timeout` for
  // the answer; true when it lists sixel graphics (4). Keys typed meanwhile
  // are kept for the next WaitUntil.
  bool ReportsSixel(std::chrono::milliseconds timeout);

 private:
  // The system's side: its handles, the settings to give back, and what it
  // needs of the members below.
  struct Device;
  std::unique_ptr<Device> device_;
  // Held while writing and restoring, so that a restore never lands inside
  // a picture; recursive, as a signal seen mid-write restores from there.
  std::recursive_mutex output_;
  bool entered_ = false;
  // What arrived before it was asked for, given with the next wait.
  TerminalEvents pending_;
};

}  // namespace hosts
