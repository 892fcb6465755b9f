#include "hosts/record/refresh_watcher.h"

#include <cmath>

#include "hosts/common/display_capture.h"
#include "hosts/record/refresh_timing.h"
#include "intro/intro_sequence.h"
#include "platform/pc/program_runner.h"

namespace hosts {

namespace {
constexpr uint16_t kSpaceKey = 0x3920;  // the key the headless host presses
constexpr double kPicosecondsPerSecond = 1e12;
}  // namespace

RefreshWatcher::RefreshWatcher(const HeadlessOptions& run, RefreshRange range, FrameEncoder* encoder,
                               Progress progress)
    : run_(run), range_(range), encoder_(encoder), progress_(std::move(progress)) {}

void RefreshWatcher::OnFrameCompleted(pc::Machine& machine, uint32_t frame) {
  if (frame == run_.key_after.value_or(kDefaultKeyAfter)) machine.Keyboard().Press(kSpaceKey);
  if (run_.break_after && frame == *run_.break_after) machine.Keyboard().CtrlBreak();
}

void RefreshWatcher::OnRetraceStart(pc::Machine& machine, pc::Picoseconds) { Refresh(machine); }

void RefreshWatcher::Refresh(const pc::Machine& machine) {
  ++refreshes_;
  if (!encoder_ || !error_.empty() || refreshes_ < range_.first || refreshes_ > range_.last) return;
  const pc::RefreshTiming& timing = TimingOfMode(machine.InTextMode());
  error_ = encoder_->Add(CaptureDisplay(machine), timing);
  if (!error_.empty()) return;
  ++recorded_;
  recorded_ticks_ += PeriodTicks(timing);
  if (progress_) progress_(recorded_);
}

uint8_t RunWatched(pc::Machine& machine, RefreshWatcher& watcher, const HeadlessOptions& run) {
  machine.SetObserver(&watcher);
  if (run.key_after == 0u) machine.Keyboard().Press(kSpaceKey);
  const uint8_t exit_code = pc::RunProgram(machine, intro::RunIntro);
  machine.SetObserver(nullptr);
  return exit_code;
}

uint32_t RefreshesWithin(pc::Machine& machine, double seconds) {
  const pc::Picoseconds from = machine.TheClock().Now();
  const pc::Picoseconds until = from + pc::Picoseconds(std::llround(seconds * kPicosecondsPerSecond));
  uint32_t count = 0;
  for (pc::Picoseconds t = machine.Retrace().NextRetraceStart(from); t <= until;
       t = machine.Retrace().NextRetraceStart(t))
    ++count;
  return count;
}

}  // namespace hosts
