/*
 * Declares the recorder's command line on a CLI::App and parses it into a RecordOptions.
 * AddRecordOptions binds the file, size, hold, range and blend options to fields of the caller's
 * struct, and ParseRecordOptions joins them with the content, run, video and ANSI options through
 * ParseHostOptions. CLI11 keeps references to those fields and fills them while parsing, so the
 * struct must outlive the parse, and a field whose option is not given keeps its default.
 */
#include "hosts/record/record_options.h"

#include <CLI/CLI.hpp>

#include "hosts/command/picture_options.h"
#include "hosts/run/host_options_parse.h"
#include "hosts/run/option_checks.h"
#include "hosts/run/run_options.h"

namespace hosts {

namespace {
constexpr const char* kFormats = R"(Recording: what a VGA monitor shows at every refresh of the run: the text screen
fading at the start (70.087 Hz), the picture fading in, the animation, the
fade to black (70.086 Hz) and the closing screen, held after the program ends.
The run goes on a virtual clock, as fast as the encoder allows. FILE (default
intro.mp4 in the current folder) picks the format by extension:
  .png, .apng   animated PNG, lossless; delays in whole milliseconds (14 or
                15 a refresh) that keep real time; repeats are merged
  .gif          animated GIF, lossless colours; every other refresh (35.04
                frames/s) with delays of 2 or 3 hundredths that keep real time
  .mp4          H.264 (libx264), 125875/1796 = 70.086 frames/s
  .webm         VP9 (libvpx-vp9), 70.086 frames/s
  .mkv          H.264 lossless RGB (libx264rgb), 70.086 frames/s
  .ans          an ANSImation: the door's ANSI-BBS cells, paced for --baud
                (default 38400) as a board's ANSI ad, with a SAUCE record
The file appears only when complete, and its name then goes to stdout.
SIGINT (Ctrl-C), SIGTERM, SIGHUP or SIGPIPE stop a recording: no file is
left, and the exit status is 128 + the signal's number (130 for Ctrl-C).)";

// Splits at the first dash: "10-20" gives 10 and 20, while "5", "0-5" and "9-3" fail. `range` may
// be partly written on failure, so it counts only when the result is true.
bool SplitRange(const std::string& text, RefreshRange& range) {
  const size_t dash = text.find('-');
  return dash != std::string::npos && ParseDecimal(text.substr(0, dash), range.first) &&
         ParseDecimal(text.substr(dash + 1), range.last) && range.first >= 1 && range.last >= range.first;
}
}  // namespace

void AddRecordOptions(CLI::App& app, RecordOptions& options) {
  app.add_option("FILE", options.path, "the file to write; its extension picks the format (default intro.mp4)")
      ->group(kRecordGroup);
  // The check bounds N by kLargestScale alone; the lower limits of single formats are not tested
  // at this point.
  app.add_option("--scale", options.scale,
                 "frames of 320N x 240N pixels (4:3), nearest neighbour, N from 1 to 20 (.mp4 and .webm to 12, .mkv "
                 "to 16, to stay under 1000 MB of memory). Default 5: 1600x1200, "
                 "each graphics pixel exactly 5x6 (text pixels 2 or 3 wide, 3 high); with N = 10 text pixels too "
                 "are exact (5x6)")
      ->option_text("N")
      ->check(WholeNumber(1, kLargestScale))
      ->take_last()
      ->group(kRecordGroup);
  // The held refreshes count as part of the run, so --frames can reach into them: 3 seconds add
  // about 210.
  app.add_option("--hold", options.hold_seconds,
                 "how long the closing screen stays after the program ends (default 3, at most 600)")
      ->option_text("SECONDS")
      ->check(Seconds(kLongestHoldSeconds))
      ->take_last()
      ->group(kRecordGroup);
  // CLI11 runs the check before this function, so the text is known to split and the result can be
  // dropped. Without the option `frames` stays empty, and RecordIntro takes the whole run.
  app.add_option_function<std::string>(
         "--frames", [&options](const std::string& text) { SplitRange(text, options.frames.emplace()); },
         "only refreshes A to B, counted from 1 = the first refresh of the start-up fade")
      ->option_text("A-B")
      ->check(ValueCheck(
          [](const std::string& text) {
            RefreshRange range;
            return SplitRange(text, range);
          },
          "A-B with 1 <= A <= B"))
      ->take_last()
      ->group(kRecordGroup);
  // Matters only with a frame rate set: at 30 frames/s a frame covers about 2.3 refreshes, which
  // are then averaged.
  app.add_flag("--blend", options.video.blend,
               "with --fps: each frame the mean of the refreshes it covers, weighted by their time in it, smoother "
               "than exact frames")
      ->group(kRecordGroup);
  AddHelpNote(app, kFormats);
}

OptionsParse<RecordOptions> ParseRecordOptions(const std::vector<std::string>& args) {
  return ParseHostOptions<RecordOptions>(args, "record", "Usage: intro-record [FILE] [OPTIONS]",
                                         [](CLI::App& app, RecordOptions& options) {
                                           AddContentOptions(app, options.content);
                                           AddRunOptions(app, options.run);
                                           AddRecordOptions(app, options);
                                           AddFpsOption(app, options.video.fps);
                                           AddLookOption(app, options.video.look);
                                           AddBbsScreenOptions(app, options.screen, kAnsiRecordGroup);
                                           AddBaudOption(app, options.baud, kAnsiRecordGroup);
                                           AddSauceOptions(app, options.sauce, kAnsiRecordGroup);
                                         });
}

}  // namespace hosts
