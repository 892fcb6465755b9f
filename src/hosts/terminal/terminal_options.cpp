/*
 * Adds the terminal's own options and a note on its keys to the command line. The callbacks write
 * through a reference when an option is parsed, so `options` must outlive the parsing.
 */
#include "hosts/terminal/terminal_options.h"

#include <CLI/CLI.hpp>

#include "hosts/run/command_line.h"
#include "hosts/run/named_option.h"
#include "hosts/run/option_checks.h"

namespace hosts {

namespace {
constexpr const char* kTerminalKeys =
    "In the terminal: keys go to the intro; Ctrl+C, like SIGINT, is the PC's Ctrl-Break. At the end the terminal "
    "is as it was, with the closing screen's lines printed on it in colour; SIGTERM and SIGHUP restore it and end "
    "the process by the signal. A scheduled key or Ctrl-Break (--key-after, --break-after) runs the intro on the "
    "virtual clock.";
}  // namespace

void AddTerminalOptions(CLI::App& app, TerminalOptions& options) {
  // The name table has no entry for kAuto, so automatic choice is had only by leaving the option
  // out.
  AddNamedOption<TerminalGraphics>(
      app, "--graphics", kGraphicsNames, [&options](TerminalGraphics named) { options.graphics = named; },
      "half blocks, two pixels a cell, the picture area-averaged to the terminal's size at 4:3; or sixel "
      "images, pixel for pixel. Default: sixel where the terminal's device attributes list it, not inside tmux")
      ->group(kTerminalGroup);
  // Left out, `colours` stays unset: RunTerminal then uses DefaultColourDepth(), and the fitness
  // check is told that no depth was chosen.
  AddNamedOption<ColourDepth>(
      app, "--colors", kColourDepthNames, [&options](ColourDepth named) { options.colours = named; },
      "default: truecolor where COLORTERM says truecolor or 24bit, 16 on the Linux console (TERM=linux), "
      "else 256")
      ->group(kTerminalGroup);
  AddHelpNote(app, Wrapped(kTerminalKeys));
}

}  // namespace hosts
