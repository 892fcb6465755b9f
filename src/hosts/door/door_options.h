// The door host's command line.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "hosts/run/run_description.h"

namespace hosts {

struct DoorOptions {
  // The DOOR32.SYS; none: the caller is on standard input and output.
  std::optional<std::string> drop_file;
  int columns = 80, rows = 25;
  bool ice_colours = false;        // bright backgrounds (blink as intensity)
  std::optional<uint32_t> baud;    // over the drop file's; 0: no budget
  std::optional<uint32_t> pause_after;
  // Keys come from the caller: none is scheduled unless asked for, and a
  // scheduled key or Ctrl-Break puts the run on the virtual clock.
  RunDescription run;
};

inline bool OnVirtualClock(const DoorOptions& options) {
  return options.run.key_after.has_value() || options.run.break_after.has_value();
}

inline constexpr const char* kDoorGroup = "Door options (--door)";

// All but the host flag, the run's options and the pause.
void AddDoorOptions(CLI::App& app, DoorOptions& options);

}  // namespace hosts
