// The door host's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hosts/cells/block_screen.h"
#include "hosts/run/cli_app.h"
#include "hosts/run/run_description.h"

namespace hosts {

struct DoorOptions {
  RunDescription run;  // keys come from the caller unless scheduled
  std::optional<uint32_t> pause_after;
  // The DOOR32.SYS; none: the caller is on standard input and output.
  std::optional<std::string> drop_file;
  int columns = 80, rows = 25;
  bool ice_colours = false;      // bright backgrounds (blink as intensity)
  // The caller's screen as a VGA shows 80 x 25, unless its half-cells are square.
  PictureFit fit = PictureFit::kVgaTextScreen;
  std::optional<uint32_t> baud;  // over the drop file's; 0: no budget
};

// The door's options are all shared: the run's, the pause, the caller's
// screen and speed, which the .ans files take too. This is its note in the
// help.
void AddDoorNote(CLI::App& app);

}  // namespace hosts
