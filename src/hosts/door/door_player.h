// Plays the software PC to the caller: at the chosen retraces what the
// monitor shows goes out as ANSI-BBS cells, only what changed and no more
// than the connection's budget, so a slow connection skips pictures and a
// key is answered at once; keys typed while the machine waits are pressed.
#pragma once

#include <chrono>
#include <string>

#include "hosts/door/door_connection.h"
#include "hosts/door/door_options.h"
#include "hosts/cells/block_screen.h"
#include "hosts/cells/cell_painter.h"
#include "hosts/cells/picture_schedule.h"
#include "platform/pc/machine.h"

namespace hosts {

class DoorPlayer final : public pc::MachineObserver {
 public:
  DoorPlayer(const DoorOptions& options, DoorConnection& connection);

  void Attach(pc::Machine& machine) { machine_ = &machine; }

  void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override;
  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) override;

  // The machine's clock waits here.
  void WaitUntil(std::chrono::steady_clock::time_point deadline);

  // The closing screen drawn afresh, the cursor under its lines, colours
  // reset and the cursor shown; everything sent.
  void Finish(const pc::Machine& machine);

 private:
  void Type(const std::string& keys);
  // Draws what `machine` shows; within the budget unless `whole`.
  void Draw(const pc::Machine& machine, bool whole);

  const DoorOptions& options_;
  DoorConnection& connection_;
  BlockScreen blocks_;
  CellPainter painter_;
  CellGrid grid_;
  PictureSchedule schedule_;
  size_t budget_;  // bytes a picture
  pc::Machine* machine_ = nullptr;
  std::string out_;
};

}  // namespace hosts
