// The intro command: picks a host and hands it the rest of the command line.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/headless/headless_options.h"
#include "hosts/headless/headless_run.h"
#ifdef INTRO_RECORD_HOST
#include "hosts/record/record_command.h"
#endif
#ifdef INTRO_WINDOW_HOST
#include "hosts/sdl/window_options.h"
#include "hosts/sdl/window_presenter.h"
#include "hosts/sdl/window_run.h"
#endif

namespace {

constexpr int kOutputFailed = 1;
constexpr int kBadCommandLine = 2;
constexpr int kNoWindow = 3;

constexpr const char* kUsage = R"(Usage: intro [--window | --fullscreen | --headless | --record [FILE]] [OPTIONS]

Plays the Vorlynx BBS advertisement intro on a software VGA PC.

Hosts:
  (none)                a window when DISPLAY or WAYLAND_DISPLAY is set and a
                        window can be opened; else the run is recorded to
                        intro.mp4 in the current folder, with a one-line note
                        on stderr saying so. Headless options alone choose
                        the headless renderer.
  --window              a desktop window, in real time (70 frames a second)
  --fullscreen          the same, starting in desktop fullscreen
  --headless            run on a virtual clock, as fast as possible, without a
                        display
  --record [FILE]       record the run as an animation file (see below)

Window options:
  --integer-scale       whole-number pixel blocks only (5x6 for each pixel in
                        a 1600x1200 window, or the largest that fit at about
                        the 4:3 shape); by default the picture fills the
                        largest 4:3 area, still sharp
  --scaling gpu|cpu     who scales the picture: the graphics hardware through
                        SDL's renderer, presenting with vsync, or the CPU,
                        sending only the rows that changed. Default: gpu,
                        unless the renderer is only a software rasteriser
  --exit-at-end         close the window as soon as the intro has ended,
                        instead of showing the closing screen until a key
  --stats               at the end, one line on stderr: renderer, time to the
                        first picture, cost per presented picture

In the window: any key ends the animation and, once the intro has ended,
closes the closing screen; Alt+Enter or F11 toggles fullscreen; Ctrl+C or
Ctrl+Break is the PC's Ctrl-Break, and so is SIGINT (after which the window
closes as soon as the intro has ended). The closing screen's lines are also
written to the controlling terminal, if there is one.

Headless options:
  --key-after N         a key becomes available right after frame N (frames
                        count from 1; 0: a key is waiting from the start).
                        Default: 766, ten seconds of animation after the fade-in
  --break-after N       Ctrl-Break right after frame N
  --shot K:FILE.png     after frame K, write the display as a 320x200 indexed
                        PNG with the DAC as its palette (repeatable)
  --text-shot FILE.txt  at the end, write the text screen as 25 lines of text
  --text-png FILE.png   at the end, write the text screen as a 720x400 PNG
  --no-heap             the 64000-byte frame buffer cannot be allocated
  --start-attribute HH  text attribute of the screen the intro starts from
                        (hexadecimal, default 07)
  At the end one line goes to stderr: "frames drawn: N, exit code: C".

  -h, --help            show this help and exit
)";

constexpr const char* kExitStatus = R"(Exit status: the intro's own exit code: 0 normally, 4 when its scroller message
has been altered, 203 when the frame buffer cannot be allocated, 255 after a
Ctrl-Break; 1 when an output file cannot be written; 2 for a bad command line;
3 when --window or --fullscreen cannot open a window; 130 when the window is
closed before the intro has ended; 5 when the X display's connection is lost.
)";

enum class Host { kHeadless, kRecord, kWindow, kWindowIfPossible };

struct HostChoice {
  Host host = Host::kWindowIfPossible;
  bool fullscreen = false;
  std::vector<std::string> rest;  // the host's own options
  std::string error;
};

bool AreWindowOptions(const std::vector<std::string>& args) {
#ifdef INTRO_WINDOW_HOST
  return hosts::ParseWindowOptions(args).error.empty();
#else
  return args.empty();
#endif
}

HostChoice ChooseHost(const std::vector<std::string>& args) {
  HostChoice choice;
  bool headless = false, record = false, window = false, fullscreen = false;
  for (const std::string& arg : args) {
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--record") {
      record = true;
    } else if (arg == "--window") {
      window = true;
    } else if (arg == "--fullscreen") {
      fullscreen = true;
    } else {
      choice.rest.push_back(arg);
    }
  }
  if (int(headless) + int(record) + int(window || fullscreen) > 1)
    choice.error = "choose one of --headless, --record and --window/--fullscreen";
  if (window && fullscreen) choice.error = "--window and --fullscreen exclude each other";
  choice.fullscreen = fullscreen;
  if (window || fullscreen) {
    choice.host = Host::kWindow;
  } else if (headless) {
    choice.host = Host::kHeadless;
  } else if (record) {
    choice.host = Host::kRecord;
  } else {
    // Headless options choose the headless renderer, as they always did.
    choice.host = AreWindowOptions(choice.rest) ? Host::kWindowIfPossible : Host::kHeadless;
  }
  return choice;
}

int BadCommandLine(const std::string& error) {
  std::cerr << "intro: " << error << " (try 'intro --help')\n";
  return kBadCommandLine;
}

int RunHeadlessCommand(const std::vector<std::string>& args) {
  const hosts::ParseOutcome parsed = hosts::ParseHeadlessOptions(args);
  if (!parsed.error.empty()) return BadCommandLine(parsed.error);
  const hosts::HeadlessResult result = hosts::RunHeadless(parsed.options, std::cout, std::cerr);
  std::cerr << "frames drawn: " << result.frames_drawn << ", exit code: " << unsigned(result.exit_code) << "\n";
  if (!result.files_ok) return kOutputFailed;
  return result.exit_code;
}

int RunRecordCommand(const std::vector<std::string>& args) {
#ifdef INTRO_RECORD_HOST
  return hosts::RunRecordCommand(args, std::cout, std::cerr);
#else
  (void)args;
  std::cerr << "intro: this intro was built without its recorder\n";
  return kBadCommandLine;
#endif
}

// Without a window: an error when one was asked for, else the run recorded
// with the recorder's defaults (or, built without it, run headless).
int NoWindow(const std::string& why, bool fall_back) {
  if (!fall_back) {
    std::cerr << "intro: cannot open a window: " << why << "\n";
    return kNoWindow;
  }
#ifdef INTRO_RECORD_HOST
  std::cerr << "intro: no window (" << why << "); recording the run to intro.mp4 in the current folder instead\n";
  return RunRecordCommand({});
#else
  std::cerr << "intro: no window (" << why << "); running headless\n";
  return RunHeadlessCommand({});
#endif
}

int RunWindowCommand(const HostChoice& choice, std::chrono::steady_clock::time_point started) {
  const bool fall_back = choice.host == Host::kWindowIfPossible;
#ifdef INTRO_WINDOW_HOST
  hosts::WindowParseOutcome parsed = hosts::ParseWindowOptions(choice.rest);
  if (!parsed.error.empty()) return BadCommandLine(parsed.error);
  parsed.options.start_fullscreen = choice.fullscreen;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (fall_back && !(x11 && *x11) && !(wayland && *wayland))
    return NoWindow("DISPLAY and WAYLAND_DISPLAY are not set", true);
  std::string error;
  std::unique_ptr<hosts::WindowPresenter> presenter = hosts::WindowPresenter::Open(parsed.options, error);
  if (!presenter) return NoWindow(error, fall_back);
  return hosts::RunWindowHost(std::move(presenter), parsed.options, started, std::cerr);
#else
  (void)started;
  return NoWindow("this intro was built without its window host", fall_back);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
#ifdef INTRO_RECORD_HOST
      std::cout << "\n" << hosts::RecordUsage();
#endif
      std::cout << "\n" << kExitStatus;
      return 0;
    }
  }
  const HostChoice choice = ChooseHost(args);
  if (!choice.error.empty()) return BadCommandLine(choice.error);
  switch (choice.host) {
    case Host::kHeadless:
      return RunHeadlessCommand(choice.rest);
    case Host::kRecord:
      return RunRecordCommand(choice.rest);
    case Host::kWindow:
    case Host::kWindowIfPossible:
      return RunWindowCommand(choice, started);
  }
  return kBadCommandLine;
}
