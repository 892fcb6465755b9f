/*
 * Describes the headless host to the intro command as one row: its option, its option groups and
 * the functions to call. The row's lambda binds the host's own options to the HeadlessOptions that
 * OptionsOf returns, Prepare adds the values of the shared groups to it, and Run reads it. Run
 * therefore relies on both having been done before it.
 */
#include "hosts/headless/headless_host.h"

#include <iostream>

#include "hosts/ansi/ansi_recording.h"
#include "hosts/headless/headless_options.h"
#include "hosts/headless/headless_run.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {

constexpr const char* kHeadlessNote =
    R"(Headless: at the end one line goes to stderr: "frames drawn: N, exit code: C".)";

void Prepare(const Invocation& invocation) {
  HeadlessOptions& options = OptionsOf<HeadlessOptions>();
  options.run = invocation.Run();
  options.screen = invocation.Screen();
  options.sauce = invocation.Sauce();
}

// Whether any file asked for is an .ans, which the screen and SAUCE options are for.
bool WritesAnsi(const HeadlessOptions& options) {
  for (const Shot& shot : options.shots)
    if (IsAnsiName(shot.path)) return true;
  return IsAnsiName(options.text_shot);
}

std::optional<int> Run(const Invocation&, std::string&) {
  const HeadlessOptions& options = OptionsOf<HeadlessOptions>();
  // Checked before the run, so a refused command line draws no frame and writes no file. A SAUCE
  // option beside nothing but --shot 5:a.png ends here.
  if (const std::string given = AnsiOptionGiven(options.screen, options.sauce); !given.empty() && !WritesAnsi(options))
    return BadCommandLine(given + " is for .ans files (--shot K:FILE.ans, --text-shot FILE.ans)", std::cerr);
  const HeadlessResult result = RunHeadless(options, std::cout, std::cerr);
  // The exit code is a uint8_t, which a stream would print as a character without the cast.
  std::cerr << "frames drawn: " << result.frames_drawn << ", exit code: " << unsigned(result.exit_code) << "\n";
  // A file that could not be written outranks the program's own exit code, which the line above
  // has still shown.
  if (!result.files_ok) return exit_status::kOutputFailed;
  return result.exit_code;
}

}  // namespace

const HostRow& HeadlessHost() {
  static const HostRow row = {"headless",
                              {{"--headless", "run on a virtual clock, as fast as possible, without a display"}},
                              kHeadlessGroup,
                              {SharedGroup::kRun, SharedGroup::kBbsScreen, SharedGroup::kSauce},
                              ByDefault::kForItsOptions,
                              nullptr,
                              [](CLI::App& app) {
                                AddHeadlessOptions(app, OptionsOf<HeadlessOptions>());
                                AddHelpNote(app, Wrapped(kHeadlessNote));
                              },
                              Prepare,
                              Run};
  return row;
}

}  // namespace hosts
