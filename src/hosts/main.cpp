// The intro command: one command line for every host. A host is one row of
// Hosts() below and a folder of its own under src/hosts/: the row gives its
// name, its flags, the option groups it takes, when it runs without a flag,
// and the functions that declare its options and run it. Nothing else in
// this file names a host.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "hosts/content/content_options.h"
#include "hosts/display/shared_options.h"
#include "hosts/door/door_options.h"
#include "hosts/door/door_run.h"
#include "hosts/headless/headless_options.h"
#include "hosts/headless/headless_run.h"
#include "hosts/make/make_command.h"
#include "hosts/record/record_module_loader.h"
#include "hosts/record/record_options.h"
#include "hosts/run/command_line.h"
#include "hosts/run/pause_option.h"
#include "hosts/run/run_options.h"
#include "hosts/run/version.h"
#include "hosts/terminal/terminal_options.h"
#include "hosts/terminal/terminal_run.h"
#include "platform/exit_status.h"
#ifdef INTRO_WINDOW_HOST
#include "hosts/window/window_options.h"
#include "hosts/window/window_presenter.h"
#include "hosts/window/window_run.h"
#endif

namespace {

constexpr const char* kHostsGroup = "Hosts";

constexpr const char* kDescription =
    "Plays the Vorlynx BBS advertisement intro on a software VGA PC.\n\n"
    "Without a host option: a window when DISPLAY or WAYLAND_DISPLAY is set and a window can be opened; else, "
    "when standard output is a terminal, the intro in that terminal; else the run is recorded to intro.mp4 in the "
    "current folder, with a one-line note on stderr saying so. Options of the headless host alone choose the "
    "headless host.";

constexpr const char* kHeadlessNote = R"(Headless: at the end one line goes to stderr: "frames drawn: N, exit code: C".)";

constexpr const char* kMakeNote =
    "Your own intro: intro make --out NAME [content options] writes NAME.COM (a DOS program) and NAME.html (a web "
    "page) with the picture, message and credit lines given; 'intro make --help' tells more.";

constexpr const char* kExitStatus =
    "Exit status: the intro's own exit code: 0 normally, 4 when its scroller message has been altered, 203 when "
    "the frame buffer cannot be allocated, 255 after a Ctrl-Break; 1 when an output file cannot be written; 2 for "
    "a bad command line or a refused picture, message or credits; 3 when --window or --fullscreen cannot open a "
    "window, --terminal has no terminal on standard output or the recorder is not installed; 6 when a door's "
    "caller hangs up or the connection breaks; 130 when the window is closed before the intro has ended; 5 when "
    "the X display's connection is lost; 128+N when the terminal host ends by signal N (SIGTERM, SIGHUP).";

// What a host's run is handed.
struct Invocation {
  hosts::RunDescription run;                 // the run options, as given
  std::optional<uint32_t> pause_after;       // the real-time hosts' pause
  std::string flag;                          // the host flag given; empty when run by default
  std::string flag_value;                    // its own value (--record=FILE); empty without one
  std::vector<hosts::GivenOption> given;     // every option given, in order
  std::chrono::steady_clock::time_point started;
  std::string declined;                      // why an earlier default host could not run
  int fps = 0;                               // --fps; 0 when not given
  hosts::Look look = hosts::Look::kSharp;    // --look
  const hosts::LoadedContent* content = nullptr;  // what every host shows, read before any runs
};

// Runs the host; its exit status. Run by default, a host that cannot run
// here returns nothing instead (with `why` when it has a reason to give),
// and the next default host runs.
using RunHost = std::optional<int> (*)(const Invocation& invocation, std::string& why);

struct Flag {
  const char* name;
  const char* help;
  // Shown after the flag in the help; a flag with one takes an optional
  // value of its own, as in --record=FILE, so that no spelling of a truth
  // value is taken for one.
  const char* value_text = nullptr;
};

// When a host runs without one of its flags.
enum class ByDefault {
  kNo,
  kInTurn,         // tried in the table's order; may decline
  kForItsOptions,  // when an option the first default host does not take is given
};

struct HostRow {
  const char* name;                 // in messages: "the window host does not take ..."
  std::vector<Flag> flags;
  std::vector<std::string> groups;  // the option groups it takes
  ByDefault by_default;
  void (*declare)(CLI::App& app);   // its own options and help notes; may be null
  RunHost run;
};

// Each host's own options, as the command line fills them.
template <typename Options>
Options& OptionsOf() {
  static Options options;
  return options;
}

std::optional<int> RunWindow(const Invocation& invocation, std::string& why) {
  const bool by_default = invocation.flag.empty();
  auto cannot = [&](const std::string& reason) -> std::optional<int> {
    if (by_default) {
      why = reason;
      return std::nullopt;
    }
    std::cerr << "intro: cannot open a window: " << reason << "\n";
    return exit_status::kNoWindow;
  };
#ifdef INTRO_WINDOW_HOST
  hosts::WindowOptions& options = OptionsOf<hosts::WindowOptions>();
  options.start_fullscreen = invocation.flag == "--fullscreen";
  options.look = invocation.look;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (by_default && !(x11 && *x11) && !(wayland && *wayland)) return cannot("DISPLAY and WAYLAND_DISPLAY are not set");
  std::string error;
  std::unique_ptr<hosts::WindowPresenter> presenter = hosts::WindowPresenter::Open(options, error);
  if (!presenter) return cannot(error);
  return hosts::RunWindowHost(std::move(presenter), options, invocation.started, std::cerr);
#else
  return cannot("this intro was built without its window host");
#endif
}

// Whether --key-after was given: the real-time hosts press no key of their
// own otherwise.
bool KeyScheduleGiven(const Invocation& invocation) {
  return std::any_of(invocation.given.begin(), invocation.given.end(),
                     [](const hosts::GivenOption& option) { return option.name == "--key-after"; });
}

std::optional<int> RunTerminal(const Invocation& invocation, std::string&) {
  hosts::TerminalOptions& options = OptionsOf<hosts::TerminalOptions>();
  // Run by default, a terminal that cannot show it (TERM=dumb) is as none.
  if (invocation.flag.empty() && (!hosts::StandardOutputIsTerminal() || !hosts::WhyTerminalUnfit(options).empty()))
    return std::nullopt;
  options.run = invocation.run;
  if (invocation.fps != 0) options.pictures_per_second = invocation.fps;
  options.pause_after = invocation.pause_after;
  // Keys come from the terminal unless a schedule is asked for.
  if (!KeyScheduleGiven(invocation)) options.run.key_after.reset();
  return hosts::RunTerminal(options, std::cerr);
}

std::optional<int> RunDoor(const Invocation& invocation, std::string&) {
  hosts::DoorOptions& options = OptionsOf<hosts::DoorOptions>();
  options.run = invocation.run;
  options.pause_after = invocation.pause_after;
  if (!invocation.flag_value.empty()) options.drop_file = invocation.flag_value;
  // Keys come from the caller unless a schedule is asked for.
  if (!KeyScheduleGiven(invocation)) options.run.key_after.reset();
  return hosts::RunDoor(options, std::cerr);
}

std::optional<int> RunHeadless(const Invocation& invocation, std::string&) {
  hosts::HeadlessOptions& options = OptionsOf<hosts::HeadlessOptions>();
  options.run = invocation.run;
  const hosts::HeadlessResult result = hosts::RunHeadless(options, std::cout, std::cerr);
  std::cerr << "frames drawn: " << result.frames_drawn << ", exit code: " << unsigned(result.exit_code) << "\n";
  if (!result.files_ok) return exit_status::kOutputFailed;
  return result.exit_code;
}

std::optional<int> RunRecording(const Invocation& invocation, std::string&) {
  hosts::RecordOptions& options = OptionsOf<hosts::RecordOptions>();
  options.run = invocation.run;
  options.video.fps = invocation.fps;
  options.video.look = invocation.look;
  if (!invocation.flag_value.empty()) {
    for (const hosts::GivenOption& option : invocation.given)
      if (option.group == hosts::kRecordGroup && !option.name.starts_with("-"))
        return hosts::BadCommandLine(hosts::UnexpectedArgument(option.name), std::cerr);
    options.path = invocation.flag_value;
  }
  if (invocation.flag.empty())
    std::cerr << "intro: no window (" << invocation.declined
              << "); recording the run to intro.mp4 in the current folder instead\n";
  return hosts::RunRecordingModule(options, *invocation.content, std::cout, std::cerr);
}

// In the order of the help; the default hosts in the order they are tried.
const std::vector<HostRow>& Hosts() {
  static const std::vector<HostRow> rows = {
      {"window",
       {{"--window", "a desktop window, in real time (70 frames a second)"},
        {"--fullscreen", "the same, starting in desktop fullscreen"}},
#ifdef INTRO_WINDOW_HOST
       {hosts::kWindowGroup, hosts::kLookGroup},
       ByDefault::kInTurn,
       [](CLI::App& app) { hosts::AddWindowOptions(app, OptionsOf<hosts::WindowOptions>()); },
#else
       {},
       ByDefault::kInTurn,
       nullptr,
#endif
       RunWindow},
      {"terminal",
       {{"--terminal",
         "in the terminal on standard output, in real time: half blocks in colour, or sixel images where the "
         "terminal has them (also over ssh)"}},
       {hosts::kRunGroup, hosts::kPauseGroup, hosts::kTerminalGroup, hosts::kRateGroup},
       ByDefault::kInTurn,
       [](CLI::App& app) { hosts::AddTerminalOptions(app, OptionsOf<hosts::TerminalOptions>()); },
       RunTerminal},
      {"door",
       {{"--door",
         "to a bulletin-board system's caller, as a door: ANSI-BBS in code page 437 on standard input and output, "
         "or on the connection the DOOR32.SYS DROPFILE names",
         "[DROPFILE]"}},
       {hosts::kRunGroup, hosts::kPauseGroup, hosts::kDoorGroup},
       ByDefault::kNo,
       [](CLI::App& app) { hosts::AddDoorOptions(app, OptionsOf<hosts::DoorOptions>()); },
       RunDoor},
      {"headless",
       {{"--headless", "run on a virtual clock, as fast as possible, without a display"}},
       {hosts::kRunGroup, hosts::kHeadlessGroup},
       ByDefault::kForItsOptions,
       [](CLI::App& app) {
         hosts::AddHeadlessOptions(app, OptionsOf<hosts::HeadlessOptions>());
         hosts::AddHelpNote(app, hosts::Wrapped(kHeadlessNote));
       },
       RunHeadless},
      {"recording",
       {{"--record", "record the run as an animation file, FILE (default intro.mp4), whose extension picks the format",
         "[FILE]"}},
       {hosts::kRunGroup, hosts::kRecordGroup, hosts::kRateGroup, hosts::kLookGroup},
       ByDefault::kInTurn,
       [](CLI::App& app) { hosts::AddRecordOptions(app, OptionsOf<hosts::RecordOptions>()); },
       RunRecording},
  };
  return rows;
}

// Every host shows the content the content options give.
bool Takes(const HostRow& row, const std::string& group) {
  return group == kHostsGroup || group == hosts::kContentGroup || std::find(row.groups.begin(), row.groups.end(), group) != row.groups.end();
}

// "Usage: intro [--window | ... | --headless] [OPTIONS]", then a line
// "   or: intro --record [FILE] [OPTIONS]" for each flag that takes a value.
// Each line fits the help's width: help2man reads a wrapped one as the
// start of the description.
std::string Usage() {
  std::string flags, with_values;
  for (const HostRow& row : Hosts())
    for (const Flag& flag : row.flags) {
      if (flag.value_text) {
        with_values += std::string("   or: intro ") + flag.name + " " + flag.value_text + " [OPTIONS]\n";
      } else {
        flags += (flags.empty() ? "" : " | ") + std::string(flag.name);
      }
    }
  return "Usage: intro [" + flags + "] [OPTIONS]\n" + with_values + "\n";
}

// The hosts' flags, then each host's options; the pause, run, rate and
// look options, which several hosts share, after the first host that
// takes them. `flags` receives one entry per flag, in the table's order.
void DeclareOptions(CLI::App& app, std::vector<bool>& flags, std::vector<std::string>& values,
                    Invocation& invocation) {
  hosts::PrepareCommandLine(app);
  app.set_version_flag("--version", std::string("intro ") + hosts::kVersion, "print the version and exit");
  size_t count = 0;
  for (const HostRow& row : Hosts()) count += row.flags.size();
  flags.assign(count, false);
  values.assign(count, "");
  size_t index = 0;
  for (const HostRow& row : Hosts())
    for (const Flag& flag : row.flags) {
      CLI::Option* option = nullptr;
      if (flag.value_text) {
        option = app.add_option(flag.name, values[index], flag.help)->expected(0, 1)->option_text(flag.value_text);
      } else {
        option = app.add_flag_callback(flag.name, [&flags, index] { flags[index] = true; }, flag.help);
      }
      option->group(kHostsGroup);
      ++index;
    }
  hosts::AddContentOptions(app, OptionsOf<hosts::ContentOptions>());
  bool run_declared = false, pause_declared = false, rate_declared = false, look_declared = false;
  for (const HostRow& row : Hosts()) {
    if (!pause_declared && Takes(row, hosts::kPauseGroup)) {
      hosts::AddPauseOption(app, invocation.pause_after);
      pause_declared = true;
    }
    if (row.declare) row.declare(app);
    if (!run_declared && Takes(row, hosts::kRunGroup)) {
      hosts::AddRunOptions(app, invocation.run);
      run_declared = true;
    }
    if (!rate_declared && Takes(row, hosts::kRateGroup)) {
      hosts::AddFpsOption(app, invocation.fps);
      rate_declared = true;
    }
    if (!look_declared && Takes(row, hosts::kLookGroup)) {
      hosts::AddLookOption(app, invocation.look);
      look_declared = true;
    }
  }
  hosts::AddHelpNote(app, hosts::Wrapped(kMakeNote));
  hosts::AddHelpNote(app, hosts::Wrapped(kExitStatus));
}

// The row the flags ask for and the flag itself; without one, the headless
// row when an option the first default host does not take was given, else
// none (the default hosts are tried in turn). Empty `error` when fine.
const HostRow* ChooseHost(const std::vector<bool>& flags, const std::vector<hosts::GivenOption>& given,
                          std::string& flag, std::string& error) {
  const HostRow* chosen = nullptr;
  std::string all;
  size_t index = 0, hosts_given = 0;
  for (const HostRow& row : Hosts()) {
    std::string names;
    for (const Flag& option : row.flags) {
      names += (names.empty() ? "" : "/") + std::string(option.name);
      if (!flags[index++]) continue;
      if (chosen == &row) error = flag + " and " + option.name + " exclude each other";
      if (chosen != &row) ++hosts_given;
      chosen = &row;
      flag = option.name;
    }
    all += (all.empty() ? "" : ", ") + names;
  }
  if (hosts_given > 1) {
    const size_t last = all.rfind(", ");
    error = "choose one of " + all.substr(0, last) + " and " + all.substr(last + 2);
  }
  if (chosen) return chosen;
  const HostRow* first_default = nullptr;
  for (const HostRow& row : Hosts())
    if (row.by_default == ByDefault::kInTurn && !first_default) first_default = &row;
  for (const hosts::GivenOption& option : given)
    if (!Takes(*first_default, option.group))
      for (const HostRow& row : Hosts())
        if (row.by_default == ByDefault::kForItsOptions) return &row;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // A command of its own, not a host.
  if (argc > 1 && std::string(argv[1]) == hosts::kMakeCommand)
    return hosts::RunMake(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  Invocation invocation;
  invocation.started = std::chrono::steady_clock::now();
  invocation.run = hosts::DefaultRun();
  std::vector<bool> flags;
  std::vector<std::string> values;
  CLI::App app(Usage() + kDescription, "intro");
  DeclareOptions(app, flags, values, invocation);
  const hosts::CommandLineOutcome parsed =
      hosts::ParseCommandLine(app, std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.kind == hosts::CommandLineOutcome::Kind::kBad) return hosts::BadCommandLine(parsed.text, std::cerr);
  if (parsed.kind != hosts::CommandLineOutcome::Kind::kParsed) {
    std::cout << parsed.text;
    return 0;
  }
  invocation.given = hosts::GivenOptions(app);
  size_t index = 0;
  for (const HostRow& row : Hosts())
    for (const Flag& flag : row.flags) {
      if (flag.value_text && app.count(flag.name) > 0) {
        flags[index] = true;
        invocation.flag_value = values[index];
      }
      ++index;
    }
  std::string error;
  const HostRow* chosen = ChooseHost(flags, invocation.given, invocation.flag, error);
  if (!error.empty()) return hosts::BadCommandLine(error, std::cerr);
  // The chosen host, or the default hosts in turn; the first one tried
  // must take every option given.
  bool first = true;
  hosts::LoadedContent content;
  std::optional<hosts::ShownContent> shown;
  for (const HostRow& row : Hosts()) {
    if (chosen ? &row != chosen : row.by_default != ByDefault::kInTurn) continue;
    // A word that is not an option is the recording's file; to any other
    // host it is a stray word.
    for (const hosts::GivenOption& option : invocation.given)
      if (first && !Takes(row, option.group))
        return hosts::BadCommandLine(option.name.rfind('-', 0) == 0 ? hosts::NotTakenBy(row.name, option.name)
                                                                     : hosts::UnexpectedArgument(option.name),
                                     std::cerr);
    // Every host shows the same content, read and checked before any starts.
    if (first) {
      std::string notice;
      if (!hosts::LoadContent(OptionsOf<hosts::ContentOptions>(), content, error, notice)) {
        std::cerr << "intro: " << error << "\n";
        return exit_status::kBadCommandLine;
      }
      if (!notice.empty()) std::cerr << "intro: " << notice << "\n";
      shown.emplace(content);
      invocation.content = &content;
    }
    first = false;
    std::string why;
    const std::optional<int> status = row.run(invocation, why);
    if (status) return *status;
    if (invocation.declined.empty()) invocation.declined = why;
  }
  return exit_status::kBadCommandLine;
}
