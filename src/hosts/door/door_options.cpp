#include "hosts/door/door_options.h"

#include <CLI/CLI.hpp>

#include "hosts/run/command_line.h"

namespace hosts {

namespace {
constexpr const char* kDoorNote =
    "As a door: with DROPFILE, a DOOR32.SYS, the caller is on the socket it names (comm type 2, telnet) or on "
    "standard input and output (0, local); its emulation line 0 (ASCII) gets the credit lines as plain text. "
    "Without DROPFILE the caller is on standard input and output, spoken to in telnet where they are a socket. "
    "The caller gets ANSI-BBS in code page 437 and the 16 colours; Ctrl+C is the PC's Ctrl-Break. A connection "
    "that drops ends the door with status 6 and one line on stderr.";
}  // namespace

void AddDoorNote(CLI::App& app) { AddHelpNote(app, Wrapped(kDoorNote)); }

}  // namespace hosts
