// `intro --record NAME.ans`: the run as an ANSImation, the door's stream
// for a caller at a baud rate laid out on the virtual clock, ending with
// the closing screen and the cursor under its lines, then its SAUCE record.
// Nothing of the recorder's encoders is needed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hosts/ansi/ansi_options.h"
#include "hosts/run/run_description.h"

namespace hosts {

// A name ending in .ans, any letter case, after at least one character.
bool IsAnsiName(const std::string& path);

struct AnsiMationFile {
  std::string bytes;  // the stream and its SAUCE record
  uint8_t exit_code = 0;
  double seconds = 0;  // the run's length on the virtual clock
  uint32_t pictures = 0;
};

// Runs the intro (the content shown in this process) for a caller on
// `screen` at `baud` (0: no budget). Once `stopped` says so, at a retrace,
// the run is ended by a Ctrl-Break, and the file is not to be kept.
AnsiMationFile MakeAnsiMation(const RunDescription& run, const BbsScreenOptions& screen, uint32_t baud,
                              const SauceOptions& names, const std::function<bool()>& stopped = {});

}  // namespace hosts
