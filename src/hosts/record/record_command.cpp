#include "hosts/record/record_command.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "hosts/record/display_scaler.h"
#include "hosts/record/interruption.h"
#include "hosts/record/output_format.h"
#include "hosts/record/progress_meter.h"
#include "hosts/record/record_options.h"
#include "hosts/record/record_session.h"

namespace hosts {

namespace {
constexpr int kOutputFailed = 1;
constexpr int kBadCommandLine = 2;
constexpr int kSignalled = 128;  // plus the signal's number

constexpr const char* kUsage = R"(Usage: intro --record [FILE] [OPTIONS]

Records what a VGA monitor shows at every refresh of the run: the text screen
fading at the start (70.087 Hz), the picture fading in, the animation, the
fade to black (70.086 Hz) and the closing screen, held after the program ends.
The run goes on a virtual clock, as fast as the encoder allows.

FILE (default intro.mp4 in the current folder) picks the format by extension:
  .png, .apng   animated PNG, lossless; delays in whole milliseconds (14 or
                15 a refresh) that keep real time; repeats are merged
  .gif          animated GIF, lossless colours; every other refresh (35.04
                frames/s) with delays of 2 or 3 hundredths that keep real time
  .mp4          H.264 (libx264), 125875/1796 = 70.086 frames/s
  .webm         VP9 (libvpx-vp9), 70.086 frames/s
  .mkv          H.264 lossless RGB (libx264rgb), 70.086 frames/s

Options:
  --scale N             frames of 320N x 240N pixels (4:3), nearest neighbour,
                        N from 1 to 20 (.mp4 and .webm to 12, .mkv to 16, to
                        stay under 1000 MB of memory). Default 5: 1600x1200,
                        each graphics pixel exactly 5x6 (text pixels 2 or 3
                        wide, 3 high); with N = 10 text pixels too are exact
  --hold SECONDS        how long the closing screen stays after the program
                        ends (default 3, at most 600)
  --frames A-B          only refreshes A to B, counted from 1 = the first
                        refresh of the start-up fade
  --key-after N         a key becomes available right after frame N, as for
                        --headless (default 766)
  --break-after N       Ctrl-Break right after frame N
  --start-attribute HH  text attribute of the starting screen (hex, default 07)
  --no-heap             the 64000-byte frame buffer cannot be allocated

The file appears only when complete, and its name then goes to stdout.
Exit status: the intro's exit code once the file is written; 1 when it could
not be written; 2 for a bad command line; 128 + the signal's number when
SIGINT (130), SIGTERM, SIGHUP or SIGPIPE stopped the recording, which then
leaves no file.
)";

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}
}  // namespace

const char* RecordUsage() { return kUsage; }

int RunRecordCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help") {
      out << kUsage;
      return 0;
    }
  }
  const RecordParseOutcome parsed = ParseRecordOptions(args);
  if (!parsed.error.empty()) {
    err << "intro: " << parsed.error << " (try 'intro --help')\n";
    return kBadCommandLine;
  }
  const RecordOptions& options = parsed.options;
  const std::optional<OutputFormat> format = FormatForPath(options.path);
  if (!format) {
    err << "intro: cannot record " << options.path << ": unknown extension '"
        << std::filesystem::path(options.path).extension().string() << "' (use " << kKnownExtensions << ")\n";
    return kBadCommandLine;
  }
  if (options.scale > LargestScale(*format)) {
    err << "intro: cannot record " << options.path << " at --scale " << options.scale << ": " << EncodingName(*format)
        << " would need more than " << kRecordingMemoryMegabytes << " MB of memory; the largest scale for "
        << std::filesystem::path(options.path).extension().string() << " is " << LargestScale(*format) << "\n";
    return kBadCommandLine;
  }

  const bool interactive = &err == &std::cerr && ::isatty(STDERR_FILENO);
  std::unique_ptr<ProgressMeter> meter;
  const double start = SteadySeconds();
  const InterruptionWatch watch;
  const RecordReport report = RecordIntro(options, *format, [&](uint32_t done, uint32_t total) {
    if (!interactive) return;
    if (!meter) meter = std::make_unique<ProgressMeter>(err, total, SteadySeconds);
    meter->Update(done);
    NoteOpenProgressLine(true);
  });
  const double elapsed = SteadySeconds() - start;
  if (report.signal != 0) {
    if (meter) err << "\n";
    err << "intro: recording of " << options.path << " stopped by " << SignalName(report.signal)
        << "; nothing written\n";
    return kSignalled + report.signal;
  }
  if (meter) meter->Finish();
  NoteOpenProgressLine(false);
  if (!report.error.empty()) {
    err << "intro: cannot record " << options.path << ": " << report.error << "\n";
    return kOutputFailed;
  }

  const uint32_t recorded = report.recorded.last - report.recorded.first + 1;
  const FrameSize size = FrameSizeForScale(options.scale);
  out << "wrote " << std::filesystem::absolute(options.path).string() << " (" << recorded
      << (recorded == 1 ? " refresh, " : " refreshes, ")
      << Fixed(report.recorded_seconds, 2) << " s, " << size.width << "x" << size.height << ")\n";
  if (!interactive)
    err << "recorded refreshes " << report.recorded.first << "-" << report.recorded.last << " of "
        << report.refreshes_shown << " in " << Fixed(elapsed, 1) << " s (" << Fixed(recorded / elapsed, 1)
        << " frames/s); frames drawn: " << report.frames_drawn << ", exit code: " << unsigned(report.exit_code)
        << "\n";
  return report.exit_code;
}

}  // namespace hosts
