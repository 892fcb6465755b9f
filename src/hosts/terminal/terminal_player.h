// Watches the software PC for the terminal: takes the keys typed while the
// machine waits, and at the chosen retraces hands what the monitor shows
// to the picture writer.
#pragma once

#include <chrono>

#include "hosts/cells/picture_schedule.h"
#include "hosts/terminal/picture_writer.h"
#include "hosts/terminal/terminal_options.h"
#include "hosts/terminal/terminal_session.h"
#include "platform/pc/machine.h"

namespace hosts {

class TerminalPlayer final : public pc::MachineObserver {
 public:
  TerminalPlayer(const TerminalOptions& options, TerminalSession& session, PictureWriter& writer);

  void Attach(pc::Machine& machine) { machine_ = &machine; }

  void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override;
  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) override;

  // The machine's clock waits here: keys and signals are taken in until
  // `deadline`.
  void WaitUntil(std::chrono::steady_clock::time_point deadline);

 private:
  void Take(const TerminalEvents& events);

  const TerminalOptions& options_;
  TerminalSession& session_;
  PictureWriter& writer_;
  PictureSchedule schedule_;
  pc::Machine* machine_ = nullptr;
};

}  // namespace hosts
