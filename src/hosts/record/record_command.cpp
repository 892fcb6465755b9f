/*
 * Checks the parsed options against the format that the file name picks, records with a progress
 * display and reports the outcome. Every refusal of an option comes before RecordIntro starts, so
 * a bad combination costs no recording time. During the run RecordIntro's callback drives the
 * progress meter; afterwards the report is read in a fixed order: signal, error, then figures. The
 * line about the written file goes to out, all else to err.
 */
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
#include "hosts/run/command_line.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}
}  // namespace

int RunRecording(const RecordOptions& options, std::ostream& out, std::ostream& err) {
  const std::optional<OutputFormat> format = FormatForPath(options.path);
  if (!format) {
    err << "intro: cannot record " << PrintablePath(options.path) << ": unknown extension '"
        << Printable(std::filesystem::path(options.path).extension().string()) << "' (use " << kKnownExtensions
        << ")\n";
    return exit_status::kBadCommandLine;
  }
  // The limit itself passes: a .gif is accepted at scale 20 and refused at 21, an .mp4 is refused
  // from 13 on.
  if (options.scale > LargestScale(*format)) {
    err << "intro: cannot record " << PrintablePath(options.path) << " at --scale " << options.scale << ": "
        << EncodingName(*format) << " would need more than " << kRecordingMemoryMegabytes
        << " MB of memory; the largest scale for "
        << Printable(std::filesystem::path(options.path).extension().string()) << " is " << LargestScale(*format)
        << "\n";
    return exit_status::kBadCommandLine;
  }

  const std::string extension = std::filesystem::path(options.path).extension().string();
  const int fps = options.video.fps;
  // 0 means that no --fps was given.
  if (fps != 0 && fps != 60 && fps != 50 && fps != 30) {
    err << "intro: a recording's --fps is 60, 50 or 30 (without it: every refresh, 70.086 a second)\n";
    return exit_status::kBadCommandLine;
  }
  if (options.video.blend && fps == 0) {
    err << "intro: --blend needs --fps 60, 50 or 30\n";
    return exit_status::kBadCommandLine;
  }
  // --blend needs no test here: it has passed the check above only with a non-zero fps, which is
  // refused here for APNG and GIF.
  if (!TakesVideoFrames(*format) && (fps != 0 || options.video.look != Look::kSharp)) {
    err << "intro: cannot record " << PrintablePath(options.path) << " with "
        << (fps ? std::string("--fps") : std::string("--look ") + LookName(options.video.look)) << ": "
        << Printable(extension) << " keeps the refreshes as they are; use .mp4, .webm or .mkv\n";
    return exit_status::kBadCommandLine;
  }

  // The process's own stderr shows the progress: a bar on a terminal, else
  // a line now and then, so that a log shows the run is alive.
  const bool shows_progress = &err == &std::cerr;
  // The stream is compared with std::cerr by address, so a caller's own stream gets no meter,
  // wherever it writes. The terminal is asked about only when the two are the same.
  const bool bar = shows_progress && ::isatty(STDERR_FILENO);
  // Made in the first callback, which brings the total. It stays null when no progress is shown or
  // the recording ends before any callback, hence the tests of meter below.
  std::unique_ptr<ProgressMeter> meter;
  const double start = SteadySeconds();
  const InterruptionWatch watch;
  const RecordReport report = RecordIntro(options, *format, [&](uint32_t done, uint32_t total) {
    if (!shows_progress) return;
    if (!meter)
      meter = std::make_unique<ProgressMeter>(err, total, SteadySeconds,
                                              bar ? ProgressMeter::Style::kBar : ProgressMeter::Style::kLines);
    meter->Update(done);
    // Only the bar leaves its line unended between updates; the other style writes whole lines.
    NoteOpenProgressLine(bar);
  });
  const double elapsed = SteadySeconds() - start;
  // Tested before the error, so a stopped run is reported as stopped. The newline ends the bar
  // where it stands, since Finish would draw a final state.
  if (report.signal != 0) {
    if (bar && meter) err << "\n";
    err << "intro: recording of " << PrintablePath(options.path) << " stopped by " << StoppingSignalName(report.signal)
        << "; nothing written\n";
    return exit_status::Signalled(report.signal);
  }
  // Comes before the error test, so that an error message too starts on a line of its own.
  if (bar && meter) meter->Finish();
  NoteOpenProgressLine(false);
  if (!report.error.empty()) {
    err << "intro: cannot record " << PrintablePath(options.path) << ": " << report.error << "\n";
    return exit_status::kOutputFailed;
  }

  // Both ends count: refreshes 10 to 19 are 10 recorded ones.
  const uint32_t recorded = report.recorded.last - report.recorded.first + 1;
  const FrameSize size = FrameSizeForScale(options.scale);
  // Whole, as scripts read it; escaped all the same.
  const std::string written = std::filesystem::absolute(options.path).string();
  out << "wrote " << Printable(written, written.size()) << " (" << recorded
      << (recorded == 1 ? " refresh, " : " refreshes, ") << Fixed(report.recorded_seconds, 2) << " s, " << size.width
      << "x" << size.height << ")\n";
  // Without a bar, the figures of the run go to err, also when err is a caller's own stream that
  // saw no progress.
  if (!bar)
    err << "recorded refreshes " << report.recorded.first << "-" << report.recorded.last << " of "
        << report.refreshes_shown << " in " << Fixed(elapsed, 1) << " s (" << Fixed(recorded / elapsed, 1)
        << " frames/s); frames drawn: " << report.frames_drawn << ", exit code: " << unsigned(report.exit_code) << "\n";
  return report.exit_code;
}

}  // namespace hosts
