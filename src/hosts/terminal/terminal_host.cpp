/*
 * Describes the terminal as one of the program's hosts, in a row that holds its flag, help texts
 * and functions. Option parsing, Prepare and Run share their settings through
 * OptionsOf<TerminalOptions>(), so Prepare must have copied the invocation's values there before
 * Run reads them.
 */
#include "hosts/terminal/terminal_host.h"

#include <iostream>

#include "hosts/terminal/terminal_options.h"
#include "hosts/terminal/terminal_run.h"

namespace hosts {

namespace {

void Prepare(const Invocation& invocation) {
  TerminalOptions& options = OptionsOf<TerminalOptions>();
  options.run = invocation.Run();
  // Zero stands for no rate given and keeps the default of 35.
  if (invocation.Fps() != 0) options.pictures_per_second = invocation.Fps();
  options.pause_after = invocation.PauseAfter();
  // Keys come from the terminal unless a schedule is asked for.
  if (!invocation.KeyScheduleGiven()) options.run.key_after.reset();
}

// Returns no exit code when the host was not named by a flag and the terminal is unfit; with a
// flag, RunTerminal reports the reason itself.
std::optional<int> Run(const Invocation& invocation, std::string&) {
  const TerminalOptions& options = OptionsOf<TerminalOptions>();
  // Run by default, a terminal that cannot show it (TERM=dumb) is as none.
  if (invocation.flag.empty() && (!StandardOutputIsTerminal() || !WhyTerminalUnfit(options).empty()))
    return std::nullopt;
  return RunTerminal(options, std::cerr);
}

}  // namespace

const HostRow& TerminalHost() {
  static const HostRow row = {
      "terminal",
      {{"--terminal",
        "in the terminal on standard output, in real time: half blocks in colour, or sixel images where the "
        "terminal has them (also over ssh)"}},
      kTerminalGroup,
      {SharedGroup::kRun, SharedGroup::kPause, SharedGroup::kRate},
      ByDefault::kInTurn,
      "when standard output is a terminal, the intro in that terminal",
      [](CLI::App& app) { AddTerminalOptions(app, OptionsOf<TerminalOptions>()); },
      Prepare,
      Run};
  return row;
}

}  // namespace hosts
