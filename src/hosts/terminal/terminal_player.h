// Watches the software PC for the terminal: takes the keys typed while the
// machine waits, and at the chosen retraces draws what the monitor shows,
// sending only what changed in one write.
#pragma once

#include <chrono>
#include <string>

#include "hosts/common/image.h"
#include "hosts/terminal/block_screen.h"
#include "hosts/terminal/cell_painter.h"
#include "hosts/terminal/picture_schedule.h"
#include "hosts/terminal/terminal_options.h"
#include "hosts/terminal/terminal_session.h"
#include "platform/pc/machine.h"

namespace hosts {

class TerminalPlayer final : public pc::MachineObserver {
 public:
  TerminalPlayer(const TerminalOptions& options, TerminalSession& session, bool sixel, ColourDepth depth);

  void Attach(pc::Machine& machine) { machine_ = &machine; }

  void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override;
  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) override;

  // The machine's clock waits here: keys and signals are taken in until
  // `deadline`.
  void WaitUntil(std::chrono::steady_clock::time_point deadline);

 private:
  void Take(const TerminalEvents& events);
  void Relayout();
  void Present(const pc::Machine& machine);
  void PresentSixel(const pc::Machine& machine, std::string& out);

  const TerminalOptions& options_;
  TerminalSession& session_;
  const bool sixel_;
  PictureSchedule schedule_;
  BlockScreen blocks_;
  CellPainter painter_;
  CellGrid grid_;
  TerminalSize size_;
  pc::Machine* machine_ = nullptr;
  bool sixel_shown_ = false;
  IndexedImage last_sixel_;
  std::string frame_;
};

}  // namespace hosts
