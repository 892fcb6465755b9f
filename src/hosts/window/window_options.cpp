/*
 * Declares the window host's options on the CLI11 app and binds them to one WindowOptions. Flags
 * write into its bool fields, while the two named options set their enums through callbacks, so an
 * option left out keeps the struct's default. The bindings hold references, so `options` must
 * outlive the parsing.
 */
#include "hosts/window/window_options.h"

#include <CLI/CLI.hpp>

#include "hosts/run/named_option.h"
#include "hosts/run/option_checks.h"

namespace hosts {

namespace {
// Key() and Interrupt() in window_run.cpp carry out what this text promises; change them together.
constexpr const char* kWindowKeys =
    "In the window: any key ends the animation and, once the intro has ended, closes the closing screen; "
    "Alt+Enter or F11 toggles fullscreen; Ctrl+C or Ctrl+Break is the PC's Ctrl-Break, and so is SIGINT (after "
    "which the window closes as soon as the intro has ended). The closing screen's lines are also written to the "
    "controlling terminal, if there is one.";
}  // namespace

void AddWindowOptions(CLI::App& app, WindowOptions& options) {
  // In the example, 1600 / 5 = 320 and 1200 / 6 = 200 pixels.
  app.add_flag("--integer-scale", options.integer_scale,
               "whole-number pixel blocks only (5x6 for each pixel in a 1600x1200 window, or the largest that fit "
               "at about the 4:3 shape); by default the picture fills the largest 4:3 area, still sharp")
      ->group(kWindowGroup);
  // kScalingNames has no entry for kAuto, so that value means the option was not given.
  AddNamedOption<Scaling>(
      app, "--scaling", kScalingNames, [&options](Scaling named) { options.scaling = named; },
      "who scales the picture, in either look: the graphics hardware through OpenGL's shaders, presenting "
      "with vsync, or the CPU, sending only the rows that changed. Default: gpu, unless OpenGL is only a "
      "software rasteriser")
      ->group(kWindowGroup);
  // 60 / 70.086 is about 0.856, close to 6/7, hence the 6 of every 7.
  AddNamedOption<PresentMode>(
      app, "--present", kPresentModeNames, [&options](PresentMode named) { options.present = named; },
      "host-rate: a picture at each of the display's refreshes, the intro's refresh on screen at that instant "
      "(a 60 Hz display shows 6 of every 7, evenly); dos-rate: each of the intro's 70.086 refreshes a second "
      "presented as it falls due, for variable-rate displays and those at 70 Hz or more; auto (the default): "
      "dos-rate on a display at 70 Hz or more or one that says it can vary its rate, else host-rate")
      ->group(kWindowGroup);
  app.add_flag("--exit-at-end", options.exit_at_end,
               "close the window as soon as the intro has ended, instead of showing the closing screen until a key")
      ->group(kWindowGroup);
  // The line is printed after the session's loop returns, so closing the window in mid-program,
  // which exits the process at once, prints none.
  app.add_flag("--stats", options.stats,
               "at the end, one line on stderr: renderer, presentation mode and the display's rate, time to the first "
               "picture, cost per presented picture, the intro's refreshes presented, repeated and skipped, and the "
               "cadence (how many display refreshes each stayed on screen)")
      ->group(kWindowGroup);
  AddHelpNote(app, Wrapped(kWindowKeys));
}

}  // namespace hosts
