// `intro --record NAME.ans`: the run as an ANSImation, the door's stream
// for a caller at a baud rate laid out on the virtual clock, ending with
// the closing screen and the cursor under its lines, then its SAUCE record.
// Nothing of the recorder's encoders is needed.
#pragma once

#include <cstdint>
#include <iosfwd>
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
// `screen` at `baud` (0: no budget).
AnsiMationFile MakeAnsiMation(const RunDescription& run, const BbsScreenOptions& screen, uint32_t baud,
                              const SauceOptions& names);

// Makes it and writes it as `path` (whole or not at all); the file's full
// path and figures go to `out`, a failure in one line to `err`. Returns the
// intro's exit code, or exit_status::kOutputFailed.
int RecordAnsiMation(const std::string& path, const RunDescription& run, const BbsScreenOptions& screen, uint32_t baud,
                     const SauceOptions& names, std::ostream& out, std::ostream& err);

}  // namespace hosts
