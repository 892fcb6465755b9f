#include "hosts/door/door_options.h"

#include "hosts/run/command_line.h"
#include "hosts/run/option_checks.h"

namespace hosts {

namespace {
constexpr const char* kDoorNote =
    "As a door: with DROPFILE, a DOOR32.SYS, the caller is on the socket it names (comm type 2, telnet) or on "
    "standard input and output (0, local); its emulation line 0 (ASCII) gets the credit lines as plain text. "
    "Without DROPFILE the caller is on standard input and output, spoken to in telnet where they are a socket. "
    "The caller gets ANSI-BBS in code page 437 and the 16 colours; Ctrl+C is the PC's Ctrl-Break. A connection "
    "that drops ends the door with status 6 and one line on stderr.";
}  // namespace

void AddDoorOptions(CLI::App& app, DoorOptions& options) {
  app.add_option("--columns", options.columns, "the caller's screen width (default 80)")
      ->option_text("N")
      ->check(WholeNumber(40, 255))
      ->take_last()
      ->group(kDoorGroup);
  app.add_option("--rows", options.rows, "the caller's screen height (default 25)")
      ->option_text("N")
      ->check(WholeNumber(20, 255))
      ->take_last()
      ->group(kDoorGroup);
  app.add_flag_callback(
         "--square-cells", [&options] { options.fit = PictureFit::kSquareHalfCells; },
         "the caller's terminal has cells twice as high as wide (square half blocks), not the VGA's: the picture "
         "keeps its 4:3 in a smaller area, not the whole screen")
      ->group(kDoorGroup);
  app.add_flag("--ice-colors", options.ice_colours,
               "the caller's terminal shows blinking backgrounds bright (iCE colour): the picture may use bright "
               "backgrounds")
      ->group(kDoorGroup);
  app.add_option_function<uint32_t>(
         "--baud", [&options](const uint32_t& baud) { options.baud = baud; },
         "the connection's speed, bits a second: no more than a tenth of it goes out in bytes a second, pictures "
         "skipped rather than queued. Default: the drop file's, else none (0: none)")
      ->option_text("N")
      ->check(WholeNumber(0, 10'000'000))
      ->take_last()
      ->group(kDoorGroup);
  AddHelpNote(app, Wrapped(kDoorNote));
}

}  // namespace hosts
