// The terminal host in the Windows build, until its console side is there:
// never chosen by default, and refused in one line when asked for.
#include <ostream>

#include "hosts/terminal/terminal_run.h"
#include "platform/exit_status.h"

namespace hosts {

bool StandardOutputIsTerminal() { return false; }

std::string WhyTerminalUnfit(const TerminalOptions&) { return "the Windows build has no terminal host yet"; }

int RunTerminal(const TerminalOptions& options, std::ostream& diagnostics) {
  diagnostics << "intro: " << WhyTerminalUnfit(options) << "\n";
  return exit_status::kNoTerminal;
}

}  // namespace hosts
