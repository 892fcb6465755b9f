// The terminal host: the intro on the software PC, drawn into the terminal
// on standard output, keys read from standard input.
#pragma once

#include <iosfwd>
#include <string>

#include "hosts/terminal/terminal_options.h"
#include "hosts/terminal/terminal_traits.h"

namespace hosts {

// Why the terminal cannot show the intro with `options`, or "".
std::string WhyTerminalUnfit(const TerminalOptions& options);

// Plays the intro and returns its exit code, or exit_status::kNoTerminal. Once it has ended the terminal
// is as it was, with the closing screen's lines printed on it in colour;
// SIGTERM and SIGHUP (a closing console) restore it too and end the process
// by the signal.
int RunTerminal(const TerminalOptions& options, std::ostream& diagnostics);

}  // namespace hosts
