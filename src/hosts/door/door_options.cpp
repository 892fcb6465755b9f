/*
 * Adds the caller's time limits and the door's help note to the command line, writing parsed
 * values straight into the DoorOptions given, which must therefore outlive the parse.
 */
#include "hosts/door/door_options.h"

#include <CLI/CLI.hpp>
#include <string>

#include "hosts/door/door_signals.h"
#include "hosts/run/command_line.h"
#include "hosts/run/option_checks.h"

namespace hosts {

namespace {
// The figures here are plain text: the 30 s is kLongestStall in door_run.cpp and the status is
// exit_status::kConnectionLost, so a change there needs one here.
std::string DoorNote() {
  return std::string(
             "As a door: with DROPFILE, a DOOR32.SYS or a DOOR.SYS, the caller is on the socket it names (DOOR32.SYS "
             "comm type 2, telnet) or on standard input and output (comm type 0, COM0:); an ASCII caller (emulation "
             "0, graphics NG or 7E) gets the credit lines as plain text. Without DROPFILE the caller is on standard "
             "input and output, spoken to in telnet where they are a socket. The caller gets ANSI-BBS in code page "
             "437 and the 16 colours, no faster than the link takes; Ctrl+C is the PC's Ctrl-Break. The caller's "
             "minutes left and the idle limit end the animation as a key would; ") +
         EndingsForHelp() +
         " with the caller's screen put right and status 128+N. A connection that drops, or a caller who takes "
         "nothing for 30 s, ends the door with status 6 and one line on stderr.";
}
}  // namespace

void AddDoorOptions(CLI::App& app, DoorOptions& options) {
  // Set through a callback so that an option not given leaves `minutes` empty, which RunDoor fills
  // from the drop file; a given 0 is a real limit and ends the animation at once. With 1, the end
  // comes 50 s after the start.
  app.add_option_function<uint32_t>(
         "--minutes", [&options](const uint32_t& minutes) { options.minutes = minutes; },
         "the caller's minutes left: the animation ends as a key would 10 s before they are up, so the credits "
         "come within them. Default: the drop file's, else none")
      ->option_text("N")
      ->check(WholeNumber(0, 1440))
      ->take_last()
      ->group(kDoorGroup);
  // Also bounds the stall limit in RunDoor: 10 gives 10 s, 300 gives 30 s, and 0 lifts the key
  // limit but keeps the 30 s.
  app.add_option("--idle", options.idle_seconds,
                 "seconds without a key after which the animation ends as a key would, and the longest a caller "
                 "who takes nothing of what is sent is waited for (at most 30 s of that); 0: no limit (default 300)")
      ->option_text("SECONDS")
      ->check(WholeNumber(0, 86'400))
      ->take_last()
      ->group(kDoorGroup);
  AddHelpNote(app, Wrapped(DoorNote()));
}

}  // namespace hosts
