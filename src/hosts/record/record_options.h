// The recorder's command line: the file, what to record, how large, and
// the headless options that decide the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/headless_options.h"

namespace hosts {

inline constexpr const char* kDefaultRecordFile = "intro.mp4";
inline constexpr double kDefaultHoldSeconds = 3;
inline constexpr double kLongestHoldSeconds = 600;  // a GIF delay stops at 655 s
inline constexpr int kDefaultScale = 5;              // 1600 x 1200
inline constexpr int kLargestScale = 20;             // 6400 x 4800

// Refreshes first through last, counted from 1, the first refresh recorded.
struct RefreshRange {
  uint32_t first;
  uint32_t last;
};

struct RecordOptions {
  std::string path = kDefaultRecordFile;
  // Only key_after, break_after, start_attribute and no_heap are used.
  HeadlessOptions run;
  double hold_seconds = kDefaultHoldSeconds;
  std::optional<RefreshRange> frames;
  int scale = kDefaultScale;
};

struct RecordParseOutcome {
  RecordOptions options;
  std::string error;  // one line, naming the bad option; empty when fine
};

// `args` excludes the program name and the --record flag; the one argument
// that is not an option is the file, kDefaultRecordFile when there is none.
RecordParseOutcome ParseRecordOptions(const std::vector<std::string>& args);

}  // namespace hosts
