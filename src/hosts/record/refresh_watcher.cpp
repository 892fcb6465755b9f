/*
 * Counts the refreshes of a run and passes those inside the range to the encoder. While the
 * program runs, each retrace start leads to Refresh; afterwards Hold feeds the same method, so the
 * numbering goes on without a break and the range may reach into the held screen. A caught signal
 * or an encoder failure stops the handing on, but not the counting.
 */
#include "hosts/record/refresh_watcher.h"

#include <cmath>

#include "hosts/display/display_capture.h"
#include "hosts/record/interruption.h"
#include "hosts/record/refresh_timing.h"

namespace hosts {

namespace {
constexpr double kPicosecondsPerSecond = 1e12;
}  // namespace

RefreshWatcher::RefreshWatcher(RefreshRange range, FrameEncoder* encoder, Progress progress)
    : range_(range), encoder_(encoder), progress_(std::move(progress)) {}

void RefreshWatcher::OnFrameCompleted(pc::Machine& machine, uint32_t) {
  // Interrupted: a Ctrl-Break ends the run soon on the virtual clock.
  if (CaughtSignal() != 0) machine.Keyboard().CtrlBreak();
}

void RefreshWatcher::OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) { Refresh(machine, when); }

void RefreshWatcher::Refresh(const pc::Machine& machine, pc::Picoseconds when) {
  // Counted before any return, so a watcher without an encoder still counts. Numbers start at 1
  // and both ends of the range belong to it: 101 to 200 is 100 refreshes.
  ++refreshes_;
  if (!encoder_ || !error_.empty() || CaughtSignal() != 0) return;
  if (refreshes_ < range_.first || refreshes_ > range_.last) return;
  const pc::RefreshTiming& timing = TimingOfMode(machine.InTextMode());
  error_ = encoder_->Add(CaptureDisplay(machine, RefreshNumber(machine.Retrace(), when)), timing);
  if (!error_.empty()) return;
  ++recorded_;
  recorded_ticks_ += PeriodTicks(timing);
  if (progress_) progress_(recorded_);
}

void RefreshWatcher::Hold(pc::Machine& machine, double seconds) {
  pc::Picoseconds retrace = machine.TheClock().Now();
  // The count is taken once, from the moment the walk starts at. Each retrace start is then found
  // from the one before, which gives every held refresh a time of its own.
  for (uint32_t held = RefreshesWithin(machine, seconds); held > 0; --held) {
    retrace = machine.Retrace().NextRetraceStart(retrace);
    Refresh(machine, retrace);
  }
}

uint32_t RefreshesWithin(pc::Machine& machine, double seconds) {
  const pc::Picoseconds from = machine.TheClock().Now();
  const pc::Picoseconds until = from + pc::Picoseconds(std::llround(seconds * kPicosecondsPerSecond));
  uint32_t count = 0;
  // A retrace exactly at `until` still counts, one exactly at `from` depends on NextRetraceStart.
  // One second at 70.086 Hz holds 70 or 71, depending on where in a refresh it begins.
  for (pc::Picoseconds t = machine.Retrace().NextRetraceStart(from); t <= until;
       t = machine.Retrace().NextRetraceStart(t))
    ++count;
  return count;
}

}  // namespace hosts
