#include "hosts/terminal/terminal_run.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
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
  // Debian's tmux drops sixel images; the Linux console has none.
  const char* term = std::getenv("TERM");
  if (std::getenv("TMUX") || (term && std::strcmp(term, "linux") == 0)) return false;
  return session.ReportsSixel(kAttributesTimeout);
}

void WriteOut(const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += size_t(n);
  }
}
}  // namespace

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

std::string WhyTerminalUnfit(const TerminalOptions& options) {
  return WhyTerminalCannotPlay(std::getenv("TERM"), options.colours.has_value());
}

int RunTerminal(const TerminalOptions& options, std::ostream& diagnostics) {
  if (!StandardOutputIsTerminal()) {
    diagnostics << "intro: --terminal needs standard output to be a terminal\n";
    return exit_status::kNoTerminal;
  }
  const char* term = std::getenv("TERM");
  const std::string unfit = WhyTerminalUnfit(options);
  if (!unfit.empty()) {
    diagnostics << "intro: cannot play in this terminal: " << unfit << "\n";
    return exit_status::kNoTerminal;
  }
  TerminalSession session(::isatty(STDIN_FILENO) ? STDIN_FILENO : -1, STDOUT_FILENO);
  if (!session.Enter()) {
    diagnostics << "intro: cannot set up the terminal: " << std::strerror(errno) << "\n";
    return exit_status::kNoTerminal;
  }
  const ColourDepth depth = options.colours.value_or(DetectColourDepth(term, std::getenv("COLORTERM")));
  // On the virtual clock every picture due is drawn, the machine waiting.
  PictureWriter writer(session, Sixel(options, session), depth, !OnVirtualClock(options), LocaleCharset(term));
  TerminalPlayer player(options, session, writer);

  // In real time keys and signals are taken in while the machine sleeps.
  pc::Machine machine(MachineConfigFor(options.run),
                      HostClock(OnVirtualClock(options), [&player](auto deadline) { player.WaitUntil(deadline); }));
  player.Attach(machine);
  const uint8_t exit_code = RunIntroOn(machine, options.run, &player);
  writer.Stop();

  session.Restore();
  // As DOS leaves it: the closing screen's lines under the prompt.
  if (machine.InTextMode()) WriteOut(TextScreenAsAnsi(machine.Text()));
  WriteOut(machine.StandardOutput());
  return exit_code;
}

}  // namespace hosts
