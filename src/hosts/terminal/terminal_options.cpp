/*
 * Registers the terminal's options with the command line parser and adds a note on keys to the
 * help. The callbacks write into `options` while the parser runs, so that object must outlive the
 * parse, and an option not given leaves its default in place. Each value is checked before its
 * callback sees it.
 */
#include "hosts/terminal/terminal_options.h"

#include "hosts/run/command_line.h"
#include "hosts/run/option_checks.h"

namespace hosts {

namespace {
// The pieces join into one string, so each but the last ends in its own space.
constexpr const char* kTerminalKeys =
    "In the terminal: keys go to the intro; Ctrl+C, like SIGINT, is the PC's Ctrl-Break. At the end the terminal "
    "is as it was, with the closing screen's lines printed on it in colour; SIGTERM and SIGHUP restore it and end "
    "the process by the signal. A scheduled key or Ctrl-Break (--key-after, --break-after) runs the intro on the "
    "virtual clock.";
}  // namespace

void AddTerminalOptions(CLI::App& app, TerminalOptions& options) {
  // With the check allowing two words, whatever is not "sixel" is "blocks". Leaving the option out
  // keeps kAuto, which has no word of its own here.
  app.add_option_function<std::string>(
         "--graphics",
         [&options](const std::string& how) {
           options.graphics = how == "sixel" ? TerminalGraphics::kSixel : TerminalGraphics::kBlocks;
         },
         "half blocks, two pixels a cell, the picture area-averaged to the terminal's size at 4:3; or sixel "
         "images, pixel for pixel. Default: sixel where the terminal's device attributes list it, not inside tmux")
      ->option_text("blocks|sixel")
      ->check(ValueCheck([](const std::string& how) { return how == "blocks" || how == "sixel"; }, "blocks or sixel"))
      ->take_last()
      ->group(kTerminalGroup);
  // Setting `colours` does more than choose a depth: WhyTerminalUnfit takes its presence as word
  // that the terminal has colours. k8 is not on offer.
  app.add_option_function<std::string>(
         "--colors",
         [&options](const std::string& depth) {
           options.colours = depth == "16"    ? ColourDepth::k16
                             : depth == "256" ? ColourDepth::k256
                                              : ColourDepth::kTrueColour;
         },
         "default: truecolor where COLORTERM says truecolor or 24bit, 16 on the Linux console (TERM=linux), "
         "else 256")
      ->option_text("16|256|truecolor")
      ->check(ValueCheck([](const std::string& d) { return d == "16" || d == "256" || d == "truecolor"; },
                         "16, 256 or truecolor"))
      ->take_last()
      ->group(kTerminalGroup);
  // The upper limit also keeps the conversion to int within range.
  app.add_option_function<uint32_t>(
         "--fps", [&options](const uint32_t& n) { options.pictures_per_second = int(n); },
         "pictures a second (default 35: every second refresh); a slow terminal or link skips pictures")
      ->option_text("N")
      ->check(WholeNumber(1, 70))
      ->take_last()
      ->group(kTerminalGroup);
  AddHelpNote(app, Wrapped(kTerminalKeys));
}

}  // namespace hosts
