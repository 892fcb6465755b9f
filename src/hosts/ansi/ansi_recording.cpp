/*
 * Runs the intro on a software PC and returns what it showed as the bytes of an .ans file. The
 * machine reports each retrace to Stoppable, which may press Ctrl-Break and then passes the call
 * on to the AnsiMation composing the stream.
 */
#include "hosts/ansi/ansi_recording.h"

#include "hosts/ansi/ansi_screen.h"
#include "hosts/ansi/ansimation.h"
#include "hosts/run/option_checks.h"
#include "hosts/run/run_intro.h"

namespace hosts {

bool IsAnsiName(const std::string& path) { return HasExtension(path, ".ans"); }

namespace {
// Hands the retraces on; a stop asked for becomes a Ctrl-Break, which ends
// the run within its fade.
class Stoppable final : public pc::MachineObserver {
 public:
  Stoppable(pc::MachineObserver& inner, const std::function<bool()>& stopped) : inner_(inner), stopped_(stopped) {}
  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) override {
    // An empty `stopped_` never stops the run. `broken_` keeps the Ctrl-Break to one, while later
    // retraces still reach the composer.
    if (!broken_ && stopped_ && stopped_()) {
      machine.Keyboard().CtrlBreak();
      broken_ = true;
    }
    inner_.OnRetraceStart(machine, when);
  }

 private:
  pc::MachineObserver& inner_;
  const std::function<bool()>& stopped_;
  bool broken_ = false;
};
}  // namespace

AnsiMationFile MakeAnsiMation(const RunDescription& run, const BbsScreenOptions& screen, uint32_t baud,
                              const SauceOptions& names, const std::function<bool()>& stopped) {
  AnsiMation composer(screen, baud);
  Stoppable observer(composer, stopped);
  pc::Machine machine(MachineConfigFor(run));
  AnsiMationFile made;
  made.exit_code = RunIntroOn(machine, run, &observer);
  made.seconds = double(machine.TheClock().Now()) * 1e-12;
  // Finish must come before PicturesSent: it may take back a picture still under way and lower the
  // count.
  made.bytes = AnsiFile(composer.Finish(machine), SauceFor(names, screen));
  made.pictures = composer.PicturesSent();
  return made;
}

}  // namespace hosts
