/*
 * Runs one caller's session from finding the connection to the exit status. The caller comes from
 * a drop file, from a socket on standard input, or from plain standard input and output, and
 * command-line values win over the drop file's. An ASCII caller gets the credits as text after the
 * machine has run unseen. Any other caller is played to live: the machine's clock waits in
 * DoorPlayer, which reads keys and sends pictures over the DoorConnection.
 */
#include "hosts/door/door_run.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>

#include "hosts/cells/waiting_clock.h"
#include "hosts/door/door_connection.h"
#include "hosts/door/door_io.h"
#include "hosts/door/door_player.h"
#include "hosts/door/door_signals.h"
#include "hosts/door/drop_file.h"
#include "hosts/door/nearest_ascii.h"
#include "hosts/run/command_line.h"
#include "hosts/run/run_intro.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {
constexpr const char* kHideCursor = "\x1b[?25l";
// The longest a caller who takes nothing of what waits is waited for.
constexpr std::chrono::seconds kLongestStall{30};

// Where the caller is and how to speak to them.
struct Caller {
  DoorHandle input = StandardInputHandle(), output = StandardOutputHandle();
  bool telnet = false;
  bool negotiate = false;  // nobody has put the telnet client in character mode
  bool ascii = false;
  uint32_t baud = 0;
  std::optional<uint32_t> minutes;
  std::string description;  // for the log line
};

// Fills `caller` only after the checks have passed; on false it is untouched and `error` holds the
// text for the log.
bool FromDropFile(const std::string& path, Caller& caller, std::string& error) {
  DropFile file;
  if (!ReadDropFile(path, file, error)) return false;
  const std::string name = PrintablePath(path);
  if (file.comm_type == CommType::kSerial) {
    // For DOOR.SYS the handle field carries the port number, so a handle of 1 reads COM1: in the
    // message.
    error = name + ": " + file.format + " names a serial port (" +
            (std::string(file.format) == "DOOR.SYS" ? "COM" + std::to_string(file.handle) + ":" : "comm type 1") +
            "), which the door does not take; it takes a telnet socket or standard input and output";
    return false;
  }
  if (file.comm_type == CommType::kTelnet) {
    const std::string why = WhyNotACaller(DoorHandle(file.handle));
    if (!why.empty()) {
      error = name + ": handle " + std::to_string(file.handle) + " " + why;
      return false;
    }
    // One socket serves both ways. `negotiate` stays false here, so RunDoor sends no character
    // mode command.
    caller.input = caller.output = DoorHandle(file.handle);
    caller.telnet = true;
  }
  caller.ascii = file.ascii;
  caller.baud = file.baud;
  caller.minutes = file.minutes;
  const std::string who = file.user_handle.empty() ? file.real_name : file.user_handle;
  caller.description = Printable(who) + (file.board.empty() ? "" : " on " + Printable(file.board)) + ", node " +
                       std::to_string(file.node) + ", " + file.format + ": " +
                       (caller.telnet ? "telnet socket " + std::to_string(file.handle) + HowReached(caller.input)
                                      : std::string("local")) +
                       (file.minutes ? ", " + std::to_string(*file.minutes) + " minutes left" : "");
  return true;
}

// Line ends as a terminal takes them.
std::string WithCrLf(const std::string& text) {
  // Expects bare line feeds: "a\nb" becomes "a\r\nb".
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The closing screen down to its last line of text, as plain lines of
// ASCII; `approximated` counts the characters that ASCII does not have.
std::string PlainText(const pc::Machine& machine, int& approximated) {
  std::string text;
  for (int row = 0; row < pc::kTextRows; ++row) {
    std::string line;
    for (const char code : machine.Text().RowText(row)) {
      line += NearestAscii(uint8_t(code));
      // Adds to the caller's count, which must start at 0. A zero code is a blank cell and is not
      // counted; 1 to 0x1F and 0x7F upwards are.
      approximated += uint8_t(code) >= 0x7F || (uint8_t(code) < 0x20 && code != 0);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') text.pop_back();
  // Carriage returns go in last, because the trimming above looks for two adjacent line feeds.
  return WithCrLf(text);
}

}  // namespace

// Returns kBadCommandLine before anything is sent when the caller cannot be reached, otherwise the
// intro's exit code or the status for a signal. A lost connection ends the process from inside
// DoorConnection instead.
int RunDoor(const DoorOptions& options, std::ostream& log) {
  Caller caller;
  if (options.drop_file) {
    std::string error;
    if (!FromDropFile(*options.drop_file, caller, error)) {
      log << "intro: " << error << "\n";
      return exit_status::kBadCommandLine;
    }
  } else if (IsSocket(caller.input)) {
    // A board or socat that hands over a socket hands over telnet.
    const std::string why = WhyNotACaller(caller.input);
    if (!why.empty()) {
      log << "intro: standard input " << why << "\n";
      return exit_status::kBadCommandLine;
    }
    caller.telnet = caller.negotiate = true;
    caller.description = "standard input and output, telnet";
  } else {
    caller.description = "standard input and output";
  }
  // A given 0 counts too: it lifts the drop file's rate.
  if (options.baud) caller.baud = *options.baud;
  // DoorPlayer keeps a reference to this copy, so it has to outlive the player.
  DoorOptions effective = options;
  if (!effective.minutes) effective.minutes = caller.minutes;
  const std::string line = "intro: door for " + caller.description + ", " +
                           (caller.baud ? std::to_string(caller.baud) + " baud" : std::string("no baud limit"));
  const auto stall_limit =
      options.idle_seconds ? std::min<std::chrono::seconds>(kLongestStall, std::chrono::seconds(options.idle_seconds))
                           : kLongestStall;

  if (caller.ascii) {
    // No picture to show: the intro runs through at once to its credits.
    RunDescription run = options.run;
    run.key_after = 0;
    pc::Machine machine(MachineConfigFor(run));
    const uint8_t exit_code = RunIntroOn(machine, run, nullptr);
    int approximated = 0;
    const std::string text = PlainText(machine, approximated);
    // Logged only after the run, since the count is not known sooner.
    log << line << ", ASCII"
        << (approximated ? ", " + std::to_string(approximated) + " characters sent as their nearest ASCII" : "")
        << "\n";
    DoorConnection connection(caller.input, caller.output, caller.telnet, caller.baud, stall_limit, log);
    connection.Open();
    connection.Send(text + WithCrLf(machine.StandardOutput()));
    connection.Drain();
    // No colours or cursor were changed for this caller, so restoring the terminal is enough.
    if (const int signal = connection.TakeSignal()) {
      connection.Restore();
      log << "intro: " << SignalName(signal) << " ended the door\n";
      return exit_status::Signalled(signal);
    }
    return exit_code;
  }

  log << line << ", ANSI\n";
  DoorConnection connection(caller.input, caller.output, caller.telnet, caller.baud, stall_limit, log);
  connection.Open();
  // Goes before any picture, and through SendCommand because Send would double its 0xFF bytes.
  if (caller.negotiate) connection.SendCommand(kTelnetCharacterMode);
  // Finish and EndOnSignal each show the cursor again.
  connection.Send(kHideCursor);
  DoorPlayer player(effective, connection, log);
  // The player exists first because the clock calls it; Attach then gives it the machine, without
  // which typed keys are dropped.
  pc::Machine machine(MachineConfigFor(options.run),
                      HostClock(Scheduled(options.run), [&player](auto deadline) { player.WaitUntil(deadline); }));
  player.Attach(machine);
  const uint8_t exit_code = RunIntroOn(machine, options.run, &player);
  player.Finish(machine);
  // The run-time's messages, if any, under the screen as DOS leaves them.
  connection.Send(WithCrLf(machine.StandardOutput()));
  connection.Drain();
  // Catches a signal that came during the last Drain; with none it does nothing.
  player.EndOnSignal();
  return exit_code;
}

}  // namespace hosts
