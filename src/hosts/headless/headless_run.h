// Runs the intro on a software PC with a virtual clock, as fast as the host
// allows, and writes what was asked for.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "hosts/headless/headless_options.h"

namespace hosts {

struct HeadlessResult {
  uint8_t exit_code = 0;
  uint32_t frames_drawn = 0;
  bool files_ok = true;  // false when a requested file could not be written
};

// Warnings and errors go to `diagnostics`, the program's DOS standard
// output to `standard_output`.
HeadlessResult RunHeadless(const HeadlessOptions& options, std::ostream& standard_output, std::ostream& diagnostics);

}  // namespace hosts
