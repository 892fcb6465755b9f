#include "hosts/terminal/terminal_run.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "hosts/cells/waiting_clock.h"
#include "hosts/display/text_screen_ansi.h"
#include "hosts/run/run_intro.h"
#include "hosts/terminal/terminal_player.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {
// Long enough for a terminal across a slow link to answer.
constexpr std::chrono::milliseconds kAttributesTimeout{1000};

bool Sixel(const TerminalOptions& options, TerminalSession& session) {
  if (options.graphics != TerminalGraphics::kAuto) return options.graphics == TerminalGraphics::kSixel;
  return MayHaveSixel() && session.ReportsSixel(kAttributesTimeout);
}
}  // namespace

std::string WhyTerminalUnfit(const TerminalOptions& options) {
  return WhyTerminalCannotShow(options.colours.has_value());
}

int RunTerminal(const TerminalOptions& options, std::ostream& diagnostics) {
  if (!StandardOutputIsTerminal()) {
    diagnostics << "intro: --terminal needs standard output to be a terminal\n";
    return exit_status::kNoTerminal;
  }
  const std::string unfit = WhyTerminalUnfit(options);
  if (!unfit.empty()) {
    diagnostics << "intro: cannot play in this terminal: " << unfit << "\n";
    return exit_status::kNoTerminal;
  }
  TerminalSession session;
  if (!session.Enter()) {
    diagnostics << "intro: cannot set up the terminal: " << std::strerror(errno) << "\n";
    return exit_status::kNoTerminal;
  }
  const ColourDepth depth = options.colours.value_or(DefaultColourDepth());
  // On the virtual clock every picture due is drawn, the machine waiting.
  PictureWriter writer(session, Sixel(options, session), depth, !OnVirtualClock(options), OutputCharset());
  TerminalPlayer player(options, session, writer);

  // In real time keys and signals are taken in while the machine sleeps.
  pc::Machine machine(MachineConfigFor(options.run),
                      HostClock(OnVirtualClock(options), [&player](auto deadline) { player.WaitUntil(deadline); }));
  player.Attach(machine);
  const uint8_t exit_code = RunIntroOn(machine, options.run, &player);
  writer.Stop();

  // As DOS leaves it: the closing screen's lines under the prompt.
  session.Finish((machine.InTextMode() ? TextScreenAsAnsi(machine.Text()) : std::string()) + machine.StandardOutput());
  return exit_code;
}

}  // namespace hosts
