#include "hosts/record/record_session.h"

#include <algorithm>
#include <optional>
#include <string>

#include "hosts/os/pipe_signal.h"
#include "hosts/record/interruption.h"
#include "hosts/record/refresh_timing.h"
#include "hosts/record/refresh_watcher.h"
#include "hosts/record/temporary_output.h"
#include "hosts/run/run_intro.h"

namespace hosts {

namespace {
// The run is deterministic on the virtual clock, so a first pass without
// encoding tells how many refreshes the recording pass will see.
uint32_t CountRefreshes(const RecordOptions& options) {
  pc::Machine machine(MachineConfigFor(options.run));
  RefreshWatcher counter({}, nullptr, nullptr);
  RunIntroOn(machine, options.run, &counter);
  return counter.Refreshes() + RefreshesWithin(machine, options.hold_seconds);
}

// While it lives, a second signal removes the temporary file.
class ArmedRemoval {
 public:
  explicit ArmedRemoval(const std::string& path) { RemoveOnSecondSignal(path); }
  ~ArmedRemoval() { RemoveOnSecondSignal(""); }
  ArmedRemoval(const ArmedRemoval&) = delete;
  ArmedRemoval& operator=(const ArmedRemoval&) = delete;
};

bool Interrupted(RecordReport& report) {
  report.signal = CaughtSignal();
  return report.signal != 0;
}
}  // namespace

RecordReport RecordIntro(const RecordOptions& options, OutputFormat format, const RecordProgress& progress) {
  RecordReport report;
  TemporaryOutput temporary(options.path);
  std::optional<ArmedRemoval> armed;
  if (!temporary.Streams()) armed.emplace(temporary.Path().string());
  // Before a FIFO's reader is waited for.
  if (temporary.Streams() && !CanStream(format)) {
    report.error = std::string("a FIFO or a device cannot take ") + EncodingName(format) +
                   ", which goes back over the file at the end (.gif, .webm and .mkv can)";
    return report;
  }
  report.error = temporary.Create();
  if (Interrupted(report) || !report.error.empty()) return report;
  // A FIFO's reader that goes away is the output's failure (EPIPE, told
  // with the other write errors) and no signal to stop: the encoders'
  // threads, started meanwhile, keep SIGPIPE blocked as well.
  std::optional<os::PipeSignalBlocked> pipe_blocked;
  if (temporary.Streams()) pipe_blocked.emplace();
  report.refreshes_shown = CountRefreshes(options);
  if (Interrupted(report)) return report;
  report.recorded = options.frames.value_or(RefreshRange{1, report.refreshes_shown});
  if (report.recorded.first > report.refreshes_shown) {
    report.error = "the run shows only " + std::to_string(report.refreshes_shown) + " refreshes";
    return report;
  }
  report.recorded.last = std::min(report.recorded.last, report.refreshes_shown);
  const uint32_t total = report.recorded.last - report.recorded.first + 1;

  OpenedEncoder opened =
      OpenEncoder(format, temporary.Path().string(), FrameSizeForScale(options.scale), options.video);
  if (!opened.encoder) {
    report.error = opened.error;
    return report;
  }
  pc::Machine machine(MachineConfigFor(options.run));
  RefreshWatcher recorder(report.recorded, opened.encoder.get(), [&](uint32_t done) {
    if (progress) progress(done, total);
  });
  report.exit_code = RunIntroOn(machine, options.run, &recorder);
  report.frames_drawn = machine.FramesCompleted();
  recorder.Hold(machine, options.hold_seconds);
  report.recorded_seconds = double(recorder.RecordedTicks()) / double(kTicksPerSecond);

  if (Interrupted(report)) return report;
  report.error = recorder.Error();
  if (report.error.empty()) report.error = opened.encoder->Finish();
  opened.encoder.reset();
  // A signal after this last look finds the file complete, and keeps it.
  if (report.error.empty() && !Interrupted(report)) {
    armed.reset();
    report.error = temporary.Commit();
  }
  return report;
}

}  // namespace hosts
