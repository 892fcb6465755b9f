// The intro command: one command line for every host. Each host declares
// its options in its own Add<Host>Options, in a help group of its own; this
// file picks the host the command line asks for and hands over. A new host
// adds its flag and its Add<Host>Options call to DeclareOptions, its row to
// Hosts() (the groups it takes) and its case to Run().
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/display/shared_options.h"
#include "hosts/run/command_line.h"
#include "hosts/run/exit_status.h"
#include "hosts/run/run_options.h"
#include "hosts/run/version.h"
#include "hosts/headless/headless_options.h"
#include "hosts/headless/headless_run.h"
#include "hosts/terminal/terminal_options.h"
#include "hosts/terminal/terminal_run.h"
#ifdef INTRO_RECORD_HOST
#include "hosts/record/record_command.h"
#endif
#ifdef INTRO_WINDOW_HOST
#include "hosts/sdl/window_options.h"
#include "hosts/sdl/window_presenter.h"
#include "hosts/sdl/window_run.h"
#endif

namespace {

using hosts::CommandLineOutcome;

constexpr const char* kHostsGroup = "Hosts";

constexpr const char* kDescription =
    "Usage: intro [--window | --fullscreen | --terminal | --headless | --record [FILE]] [OPTIONS]\n\n"
    "Plays the Vorlynx BBS advertisement intro on a software VGA PC.\n\n"
    "Without a host option: a window when DISPLAY or WAYLAND_DISPLAY is set and a window can be opened; else, "
    "when standard output is a terminal, the intro in that terminal; else the run is recorded to intro.mp4 in the "
    "current folder, with a one-line note on stderr saying so. Options of the headless host alone choose the "
    "headless host.";

constexpr const char* kHeadlessNote = R"(Headless: at the end one line goes to stderr: "frames drawn: N, exit code: C".)";

constexpr const char* kExitStatus =
    "Exit status: the intro's own exit code: 0 normally, 4 when its scroller message has been altered, 203 when "
    "the frame buffer cannot be allocated, 255 after a Ctrl-Break; 1 when an output file cannot be written; 2 for "
    "a bad command line; 3 when --window or --fullscreen cannot open a window or --terminal has no terminal on "
    "standard output; 130 when the window is closed before the intro has ended; 5 when the X display's "
    "connection is lost; 128+N when the terminal host ends by signal N (SIGTERM, SIGHUP).";

enum class Host { kWindowIfPossible, kWindow, kTerminal, kHeadless, kRecord };

// What the command line says, for every host.
struct Command {
  bool window = false, fullscreen = false, terminal_host = false, headless_host = false, record_host = false;
  hosts::RunDescription run = hosts::DefaultRun();
  hosts::TerminalOptions terminal;
  hosts::HeadlessOptions headless;
#ifdef INTRO_RECORD_HOST
  hosts::RecordOptions record;
#endif
#ifdef INTRO_WINDOW_HOST
  hosts::WindowOptions window_options;
#endif
  int fps = 0;  // not given
  hosts::Look look = hosts::Look::kSharp;
};

// Each host: its name in messages and the option groups it takes.
struct HostEntry {
  Host host;
  const char* name;
  std::vector<std::string> groups;
};

const std::vector<HostEntry>& Hosts() {
  static const std::vector<HostEntry> hosts = {
#ifdef INTRO_WINDOW_HOST
      {Host::kWindow, "window", {hosts::kWindowGroup, hosts::kLookGroup}},
#else
      {Host::kWindow, "window", {}},
#endif
      {Host::kTerminal, "terminal", {hosts::kRunGroup, hosts::kTerminalGroup, hosts::kRateGroup}},
      {Host::kHeadless, "headless", {hosts::kRunGroup, hosts::kHeadlessGroup}},
#ifdef INTRO_RECORD_HOST
      {Host::kRecord, "recording", {hosts::kRunGroup, hosts::kRecordGroup, hosts::kRateGroup, hosts::kLookGroup}},
#endif
  };
  return hosts;
}

const HostEntry& EntryOf(Host host) {
  if (host == Host::kWindowIfPossible) host = Host::kWindow;
  for (const HostEntry& entry : Hosts())
    if (entry.host == host) return entry;
  return Hosts().front();
}

bool Takes(const HostEntry& entry, const std::string& group) {
  return group == kHostsGroup || std::find(entry.groups.begin(), entry.groups.end(), group) != entry.groups.end();
}

void DeclareOptions(CLI::App& app, Command& command) {
  hosts::PrepareCommandLine(app);
  app.set_version_flag("--version", std::string("intro ") + hosts::kVersion, "print the version and exit");
  app.add_flag("--window", command.window, "a desktop window, in real time (70 frames a second)")
      ->group(kHostsGroup);
  app.add_flag("--fullscreen", command.fullscreen, "the same, starting in desktop fullscreen")->group(kHostsGroup);
  app.add_flag("--terminal", command.terminal_host,
               "in the terminal on standard output, in real time: half blocks in colour, or sixel images where the "
               "terminal has them (also over ssh)")
      ->group(kHostsGroup);
  app.add_flag("--headless", command.headless_host, "run on a virtual clock, as fast as possible, without a display")
      ->group(kHostsGroup);
  app.add_flag("--record", command.record_host, "record the run as an animation file, FILE (default intro.mp4), whose extension picks the format")
      ->option_text("[FILE]")
      ->group(kHostsGroup);
#ifdef INTRO_WINDOW_HOST
  hosts::AddWindowOptions(app, command.window_options);
#endif
  hosts::AddTerminalOptions(app, command.terminal);
  hosts::AddRunOptions(app, command.run);
  hosts::AddHeadlessOptions(app, command.headless);
  hosts::AddHelpNote(app, hosts::Wrapped(kHeadlessNote));
#ifdef INTRO_RECORD_HOST
  hosts::AddRecordOptions(app, command.record);
#endif
  hosts::AddFpsOption(app, command.fps);
  hosts::AddLookOption(app, command.look);
  hosts::AddHelpNote(app, hosts::Wrapped(kExitStatus));
}

// The host the flags ask for; without one, the window unless an option
// only another host takes was given. Empty `error` when fine.
Host ChooseHost(const Command& command, const std::vector<hosts::GivenOption>& given, std::string& error) {
  const bool window = command.window || command.fullscreen;
  if (int(command.terminal_host) + int(command.headless_host) + int(command.record_host) + int(window) > 1)
    error = "choose one of --terminal, --headless, --record and --window/--fullscreen";
  if (command.window && command.fullscreen) error = "--window and --fullscreen exclude each other";
  if (window) return Host::kWindow;
  if (command.terminal_host) return Host::kTerminal;
  if (command.headless_host) return Host::kHeadless;
  if (command.record_host) return Host::kRecord;
  for (const hosts::GivenOption& option : given)
    if (!Takes(EntryOf(Host::kWindow), option.group)) return Host::kHeadless;
  return Host::kWindowIfPossible;
}

int RunHeadless(const hosts::HeadlessOptions& options) {
  const hosts::HeadlessResult result = hosts::RunHeadless(options, std::cout, std::cerr);
  std::cerr << "frames drawn: " << result.frames_drawn << ", exit code: " << unsigned(result.exit_code) << "\n";
  if (!result.files_ok) return hosts::kExitOutputFailed;
  return result.exit_code;
}

// Without a window: an error when one was asked for, else the intro in the
// terminal on standard output, or where there is none the run recorded with
// the recorder's defaults (or, built without it, run headless).
int NoWindow(const std::string& why, bool fall_back) {
  if (!fall_back) {
    std::cerr << "intro: cannot open a window: " << why << "\n";
    return hosts::kExitNoWindow;
  }
  if (hosts::StandardOutputIsTerminal()) return hosts::RunTerminal(hosts::TerminalOptions{}, std::cerr);
#ifdef INTRO_RECORD_HOST
  std::cerr << "intro: no window (" << why << "); recording the run to intro.mp4 in the current folder instead\n";
  return hosts::RunRecording(hosts::RecordOptions{}, std::cout, std::cerr);
#else
  std::cerr << "intro: no window (" << why << "); running headless\n";
  return RunHeadless(hosts::HeadlessOptions{});
#endif
}

int RunWindow(Command& command, bool fall_back, std::chrono::steady_clock::time_point started) {
#ifdef INTRO_WINDOW_HOST
  command.window_options.start_fullscreen = command.fullscreen;
  command.window_options.look = command.look;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (fall_back && !(x11 && *x11) && !(wayland && *wayland))
    return NoWindow("DISPLAY and WAYLAND_DISPLAY are not set", true);
  std::string error;
  std::unique_ptr<hosts::WindowPresenter> presenter = hosts::WindowPresenter::Open(command.window_options, error);
  if (!presenter) return NoWindow(error, fall_back);
  return hosts::RunWindowHost(std::move(presenter), command.window_options, started, std::cerr);
#else
  (void)command;
  (void)started;
  return NoWindow("this intro was built without its window host", fall_back);
#endif
}

int Run(Host host, Command& command, std::chrono::steady_clock::time_point started) {
  switch (host) {
    case Host::kTerminal:
      command.terminal.run = command.run;
      if (command.fps != 0) command.terminal.pictures_per_second = command.fps;
      return hosts::RunTerminal(command.terminal, std::cerr);
    case Host::kHeadless:
      command.headless.run = command.run;
      return RunHeadless(command.headless);
    case Host::kRecord:
#ifdef INTRO_RECORD_HOST
      command.record.run = command.run;
      command.record.video.fps = command.fps;
      command.record.video.look = command.look;
      return hosts::RunRecording(command.record, std::cout, std::cerr);
#else
      std::cerr << "intro: this intro was built without its recorder\n";
      return hosts::kExitBadCommandLine;
#endif
    case Host::kWindow:
    case Host::kWindowIfPossible:
      return RunWindow(command, host == Host::kWindowIfPossible, started);
  }
  return hosts::kExitBadCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  Command command;
  CLI::App app(kDescription, "intro");
  DeclareOptions(app, command);
  const CommandLineOutcome parsed = hosts::ParseCommandLine(app, std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.kind == CommandLineOutcome::Kind::kBad) return hosts::BadCommandLine(parsed.text, std::cerr);
  if (parsed.kind != CommandLineOutcome::Kind::kParsed) {
    std::cout << parsed.text;
    return 0;
  }
  const std::vector<hosts::GivenOption> given = hosts::GivenOptions(app);
  std::string error;
  const Host host = ChooseHost(command, given, error);
  if (!error.empty()) return hosts::BadCommandLine(error, std::cerr);
  // Keys come from the terminal unless a schedule is asked for.
  if (host == Host::kTerminal && std::none_of(given.begin(), given.end(), [](const hosts::GivenOption& option) {
        return option.name == "--key-after";
      }))
    command.run.key_after.reset();
  for (const hosts::GivenOption& option : given)
    if (!Takes(EntryOf(host), option.group))
      return hosts::BadCommandLine(hosts::NotTakenBy(EntryOf(host).name, option.name), std::cerr);
  return Run(host, command, started);
}
