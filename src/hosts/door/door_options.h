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
  bool ice_colours = false;  // bright backgrounds (blink as intensity)
  // The caller's screen as a VGA shows 80 x 25, unless its half-cells are square.
  PictureFit fit = PictureFit::kVgaTextScreen;
  std::optional<uint32_t> baud;  // over the drop file's; 0: no budget
  // The caller's minutes left, over the drop file's; none: no limit.
  std::optional<uint32_t> minutes;
  // Seconds without a key after which the door ends as a key would; 0: never.
  uint32_t idle_seconds = 300;
};

inline constexpr const char* kDoorGroup = "Door options";

// The door's own options, the caller's time, and its note in the help; the
// rest are shared: the run's, the pause, the caller's screen and speed,
// which the .ans files take too.
void AddDoorOptions(CLI::App& app, DoorOptions& options);

}  // namespace hosts
