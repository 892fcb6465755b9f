#include "hosts/record/record_session.h"

#include <algorithm>

#include "hosts/common/run_intro.h"
#include "hosts/record/refresh_timing.h"
#include "hosts/record/refresh_watcher.h"
#include "hosts/record/temporary_output.h"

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
}  // namespace

RecordReport RecordIntro(const RecordOptions& options, OutputFormat format, const RecordProgress& progress) {
  RecordReport report;
  report.refreshes_shown = CountRefreshes(options);
  report.recorded = options.frames.value_or(RefreshRange{1, report.refreshes_shown});
  if (report.recorded.first > report.refreshes_shown) {
    report.error = "the run shows only " + std::to_string(report.refreshes_shown) + " refreshes";
    return report;
  }
  report.recorded.last = std::min(report.recorded.last, report.refreshes_shown);
  const uint32_t total = report.recorded.last - report.recorded.first + 1;

  TemporaryOutput temporary(options.path);
  OpenedEncoder opened = OpenEncoder(format, temporary.Path().string(), FrameSizeForScale(options.scale));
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
  // The closing screen stays up after the program; the monitor keeps
  // refreshing it, and its cursor keeps blinking.
  pc::Picoseconds retrace = machine.TheClock().Now();
  for (uint32_t held = RefreshesWithin(machine, options.hold_seconds); held > 0; --held) {
    retrace = machine.Retrace().NextRetraceStart(retrace);
    recorder.Refresh(machine, retrace);
  }
  report.recorded_seconds = double(recorder.RecordedTicks()) / double(kTicksPerSecond);

  report.error = recorder.Error();
  if (report.error.empty()) report.error = opened.encoder->Finish();
  opened.encoder.reset();
  if (report.error.empty()) report.error = temporary.Commit();
  return report;
}

}  // namespace hosts
