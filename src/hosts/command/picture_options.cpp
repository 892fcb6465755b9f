/*
 * Declares the frame-rate and look options on a CLI11 app. Each hands its parsed value to a lambda
 * that writes through a reference to the caller's variable, so that variable must outlive the
 * parse.
 */
#include "hosts/command/picture_options.h"

#include <CLI/CLI.hpp>

#include "hosts/run/named_option.h"
#include "hosts/run/option_checks.h"

namespace hosts {

void AddFpsOption(CLI::App& app, int& fps) {
  // A callback leaves `fps` untouched without the option, so a caller can start it at 0 to mean
  // "not given". The cast to int cannot overflow within 1 to 70. With take_last, --fps 30 --fps 60
  // gives 60 rather than an error.
  app.add_option_function<uint32_t>(
         "--fps", [&fps](const uint32_t& n) { fps = int(n); },
         "pictures a second. The terminal: 1 to 70 (default 35: every second refresh), a slow terminal or link "
         "skipping pictures. A recording in a video format: 60, 50 or 30 for sharing sites, frame k the refresh "
         "on screen at k/N s (default: every refresh, 70.086 frames a second)")
      ->option_text("N")
      ->check(WholeNumber(1, 70))
      ->take_last()
      ->group(kRateGroup);
}

void AddLookOption(CLI::App& app, Look& look) {
  AddNamedOption<Look>(
      app, "--look", kLookNames, [&look](Look named) { look = named; },
      "sharp: crisp pixel blocks (the default); crt: a VGA monitor's tube, each of mode 13h's 200 rows two "
      "scan lines of the 400-line raster and text mode's 400 rows one, a bright core with soft edges and a "
      "dark gap between, the mean brightness kept (docs/looks.md); crt-grille: crt through a light aperture "
      "grille, red, green and blue stripes one pixel wide. The window draws them where it scales "
      "(--scaling); recordings take them in the video formats only")
      ->group(kLookGroup);
}

}  // namespace hosts
