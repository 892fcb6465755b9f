#include "hosts/terminal/terminal_run.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>

#include "platform/exit_status.h"
#include "hosts/run/run_intro.h"
#include "hosts/display/text_screen_ansi.h"
#include "hosts/terminal/terminal_player.h"

namespace hosts {

namespace {
// Long enough for a terminal across a slow link to answer.
constexpr std::chrono::milliseconds kAttributesTimeout{1000};

// The machine's real clock, whose waits are the terminal's: keys and
// signals are taken in while the machine sleeps until its next event.
class TerminalClock final : public pc::Clock {
 public:
  explicit TerminalClock(TerminalPlayer& player) : player_(player), start_(std::chrono::steady_clock::now()) {}

  pc::Picoseconds Now() override {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() * 1000;
  }
  void WaitUntil(pc::Picoseconds t) override { player_.WaitUntil(start_ + std::chrono::nanoseconds((t + 999) / 1000)); }

 private:
  TerminalPlayer& player_;
  std::chrono::steady_clock::time_point start_;
};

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

int RunTerminal(const TerminalOptions& options, std::ostream& diagnostics) {
  if (!StandardOutputIsTerminal()) {
    diagnostics << "intro: --terminal needs standard output to be a terminal\n";
    return exit_status::kNoTerminal;
  }
  TerminalSession session(::isatty(STDIN_FILENO) ? STDIN_FILENO : -1, STDOUT_FILENO);
  if (!session.Enter()) {
    diagnostics << "intro: cannot set up the terminal: " << std::strerror(errno) << "\n";
    return exit_status::kNoTerminal;
  }
  const ColourDepth depth = options.colours.value_or(DetectColourDepth(std::getenv("TERM"), std::getenv("COLORTERM")));
  // On the virtual clock every picture due is drawn, the machine waiting.
  PictureWriter writer(session, Sixel(options, session), depth, !OnVirtualClock(options));
  TerminalPlayer player(options, session, writer);

  std::unique_ptr<pc::Clock> clock;
  if (OnVirtualClock(options)) {
    clock = std::make_unique<pc::VirtualClock>();
  } else {
    clock = std::make_unique<TerminalClock>(player);
  }
  pc::Machine machine(MachineConfigFor(options.run), std::move(clock));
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
