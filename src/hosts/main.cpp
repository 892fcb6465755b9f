// The intro command: picks a host and hands it the rest of the command line.
#include <iostream>
#include <string>
#include <vector>

#include "hosts/headless/headless_options.h"
#include "hosts/headless/headless_run.h"

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kOutputFailed = 1;

constexpr const char* kUsage = R"(Usage: intro [--headless] [OPTIONS]

Plays the Vorlynx BBS advertisement intro on a software VGA PC.

Hosts:
  --headless            run on a virtual clock, as fast as possible, without a
                        display (the default for now)

Headless options:
  --key-after N         a key becomes available right after frame N (frames
                        count from 1; 0: a key is waiting from the start).
                        Default: 766, ten seconds of animation after the fade-in
  --break-after N       Ctrl-Break right after frame N
  --shot K:FILE.png     after frame K, write the display as a 320x200 indexed
                        PNG with the DAC as its palette (repeatable)
  --text-shot FILE.txt  at the end, write the text screen as 25 lines of text
  --text-png FILE.png   at the end, write the text screen as a 640x400 PNG
  --no-heap             the 64000-byte frame buffer cannot be allocated
  --start-attribute HH  text attribute of the screen the intro starts from
                        (hexadecimal, default 07)

  -h, --help            show this help and exit

At the end one line goes to stderr: "frames drawn: N, exit code: C".
Exit status: the intro's own exit code: 0 normally, 4 when its scroller message
has been altered, 203 when the frame buffer cannot be allocated, 255 after a
Ctrl-Break; 1 when an output file cannot be written; 2 for a bad command line.
)";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
  }
  std::erase(args, std::string("--headless"));

  const hosts::ParseOutcome parsed = hosts::ParseHeadlessOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "intro: " << parsed.error << " (try 'intro --help')\n";
    return kBadCommandLine;
  }
  const hosts::HeadlessResult result = hosts::RunHeadless(parsed.options, std::cout, std::cerr);
  std::cerr << "frames drawn: " << result.frames_drawn << ", exit code: " << unsigned(result.exit_code) << "\n";
  if (!result.files_ok) return kOutputFailed;
  return result.exit_code;
}
