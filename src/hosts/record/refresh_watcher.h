// Watches a run refresh by refresh and hands the refreshes of a range to
// an encoder. Once a signal is caught (interruption.h) it hands on nothing
// more and ends the run with a Ctrl-Break.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hosts/record/frame_encoder.h"
#include "hosts/record/record_options.h"
#include "platform/pc/machine.h"

namespace hosts {

class RefreshWatcher final : public pc::MachineObserver {
 public:
  using Progress = std::function<void(uint32_t recorded)>;
  // Without an encoder it only counts.
  RefreshWatcher(RefreshRange range, FrameEncoder* encoder, Progress progress);

  void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override;
  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) override;
  // One more refresh of what the display shows now, its retrace starting
  // at `when`.
  void Refresh(const pc::Machine& machine, pc::Picoseconds when);
  // The screen the program left, refreshed for `seconds` after it ended,
  // as a monitor keeps showing it (the closing screen's cursor blinking).
  void Hold(pc::Machine& machine, double seconds);

  uint32_t Refreshes() const { return refreshes_; }
  uint32_t Recorded() const { return recorded_; }
  int64_t RecordedTicks() const { return recorded_ticks_; }
  // The encoder's first failure; later refreshes are no longer handed on.
  const std::string& Error() const { return error_; }

 private:
  RefreshRange range_;
  FrameEncoder* encoder_;
  Progress progress_;
  uint32_t refreshes_ = 0;
  uint32_t recorded_ = 0;
  int64_t recorded_ticks_ = 0;
  std::string error_;
};

// The retrace starts in the `seconds` after the machine's present moment.
uint32_t RefreshesWithin(pc::Machine& machine, double seconds);

}  // namespace hosts
