// The recorder's command line: the file, what to record, how large, and
// the run's own options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/ansi/ansi_options.h"
#include "hosts/content/content_options.h"
#include "hosts/display/crt_look.h"
#include "hosts/run/cli_app.h"
#include "hosts/run/command_line.h"
#include "hosts/run/run_description.h"

namespace hosts {

inline constexpr const char* kDefaultRecordFile = "intro.mp4";
inline constexpr double kDefaultHoldSeconds = 3;
inline constexpr double kLongestHoldSeconds = 600;  // a GIF delay stops at 655 s
inline constexpr int kDefaultScale = 5;             // 1600 x 1200
inline constexpr int kLargestScale = 20;            // 6400 x 4800

// Refreshes first through last, counted from 1, the first refresh recorded.
struct RefreshRange {
  uint32_t first;
  uint32_t last;
};

// What the video formats make of the refreshes: their own 70.086 frames a
// second (fps 0) or a sharing site's rate, and the look.
struct VideoFrames {
  int fps = 0;         // 0, 30, 50 or 60
  bool blend = false;  // mix the refreshes a frame covers, with fps
  Look look = Look::kSharp;
};

struct RecordOptions {
  std::string path = kDefaultRecordFile;
  RunDescription run = DefaultRun();
  double hold_seconds = kDefaultHoldSeconds;
  std::optional<RefreshRange> frames;
  int scale = kDefaultScale;
  // The recorder's own program takes the content options too; the intro
  // command reads them for every host.
  ContentOptions content;
  VideoFrames video;
  // An .ans only: the caller's screen and speed, and the SAUCE record's names.
  BbsScreenOptions screen;
  std::optional<uint32_t> baud;  // none: kDefaultAnsiBaud
  SauceOptions sauce;
};

inline constexpr const char* kRecordGroup = "Recording options";
inline constexpr const char* kAnsiRecordGroup = "ANSImation options (--record NAME.ans)";

// All but the run's options, which are AddRunOptions'; the one argument
// that is not an option is the file. Adds the formats to the help's notes.
void AddRecordOptions(CLI::App& app, RecordOptions& options);

// The recorder's and the run's options, the --record flag excluded: the
// command line of intro-record.
OptionsParse<RecordOptions> ParseRecordOptions(const std::vector<std::string>& args);

}  // namespace hosts
