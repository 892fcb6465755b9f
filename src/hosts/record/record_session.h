// A whole recording: the intro runs on the virtual clock once to count
// the refreshes a monitor would show, then again to hand the chosen ones
// to the encoder, followed by the closing screen held after the program
// ends. The file's place is tried first; the file appears under its name
// only when complete, and not at all when a signal stops the recording.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hosts/record/output_format.h"
#include "hosts/record/record_options.h"

namespace hosts {

struct RecordReport {
  std::string error;             // empty on success; says why the file was not written
  uint32_t refreshes_shown = 0;  // by the whole run, the hold included
  RefreshRange recorded{};
  double recorded_seconds = 0;  // the refresh periods of the recorded range
  uint32_t frames_drawn = 0;
  uint8_t exit_code = 0;
  int signal = 0;  // the caught signal (interruption.h) that stopped the recording
};

// Called after every recorded refresh with the count so far and in all.
using RecordProgress = std::function<void(uint32_t done, uint32_t total)>;

RecordReport RecordIntro(const RecordOptions& options, OutputFormat format, const RecordProgress& progress);

}  // namespace hosts
