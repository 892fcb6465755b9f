// Plays the software PC to the caller: at the chosen retraces what the
// monitor shows goes out as ANSI-BBS cells, only what changed and no more
// than the connection takes, so a slow connection skips pictures and a key
// is answered at once; keys typed while the machine waits are pressed. The
// caller's minutes and the idle limit end the animation as a key would; an
// ending signal ends the door with the caller's screen put right.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

#include "hosts/cells/block_screen.h"
#include "hosts/cells/cell_painter.h"
#include "hosts/cells/picture_schedule.h"
#include "hosts/door/door_connection.h"
#include "hosts/door/door_options.h"
#include "platform/pc/machine.h"

namespace hosts {

class DoorPlayer final : public pc::MachineObserver {
 public:
  // `options.minutes`: those of the drop file, where the command line has none.
  DoorPlayer(const DoorOptions& options, DoorConnection& connection, std::ostream& log);

  void Attach(pc::Machine& machine) { machine_ = &machine; }

  void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override;
  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) override;

  // The machine's clock waits here.
  void WaitUntil(std::chrono::steady_clock::time_point deadline);

  // The closing screen drawn afresh, the cursor under its lines, colours
  // reset and the cursor shown; everything sent and read.
  void Finish(const pc::Machine& machine);

  // After an ending signal, if one came: the picture on its way finished,
  // the cursor under what the caller's screen shows, colours reset and the
  // cursor shown; the process ends with 128 + the signal. A no-op otherwise.
  void EndOnSignal();

 private:
  using Clock = std::chrono::steady_clock;

  void Type(const std::string& keys);
  // Draws what `machine` shows; within the budget unless `whole`.
  void Draw(const pc::Machine& machine, bool whole);
  // When the animation is to end for the caller's minutes (max: never),
  // and for them or the idle limit.
  Clock::time_point TimeUp() const;
  Clock::time_point EndOfPlay() const;

  const DoorOptions& options_;
  DoorConnection& connection_;
  std::ostream& log_;
  BlockScreen blocks_;
  CellPainter painter_;
  CellGrid grid_;
  PictureSchedule schedule_;
  pc::Machine* machine_ = nullptr;
  std::string out_;
  Clock::time_point started_, last_key_;
  bool ended_ = false;  // the door has pressed its own key
};

}  // namespace hosts
