// The door's ANSI-BBS stream for a caller at a given baud rate, laid out on
// the virtual clock as a file: each picture's bytes start where a link at
// that rate has carried the file up to the picture's moment, the time
// between filled with sequences that change nothing, so that a viewer
// printing the file at that rate plays the intro in real time. A picture
// whose moment comes while the one before is still on its way is skipped,
// never queued: the next one sent shows the newest state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "hosts/ansi/ansi_options.h"
#include "hosts/ansi/bbs_cells.h"
#include "hosts/cells/picture_schedule.h"
#include "platform/pc/machine.h"

namespace hosts {

// Appends `count` bytes that a terminal takes without showing anything:
// the cursor hidden, again and again (it is hidden already). Nothing for
// fewer than the six bytes the shortest takes.
void AppendIdle(std::string& out, size_t count);

class AnsiMation final : public pc::MachineObserver {
 public:
  // `baud` 0: no budget and no pacing, every picture whole.
  AnsiMation(const BbsScreenOptions& screen, uint32_t baud);

  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) override;

  // Ends the stream as the door ends its, at the machine's present moment:
  // the screen cleared, the closing screen at the top left with the cursor
  // under its lines, colours reset and the cursor shown, then the
  // program's DOS output. Returns the whole stream.
  std::string Finish(pc::Machine& machine);

  uint32_t PicturesSent() const { return pictures_; }

 private:
  // Where the link has carried the file by `when`.
  size_t Carried(pc::Picoseconds when) const;

  BbsScreenOptions screen_;
  double bytes_per_second_;  // 0: unlimited
  BbsCells cells_;
  PictureSchedule schedule_;
  size_t budget_;            // bytes a picture
  bool due_ = false;         // a picture's moment has come and it is not yet sent
  size_t last_picture_ = 0;  // where the last picture's bytes start
  uint32_t pictures_ = 0;
  std::string out_;
};

}  // namespace hosts
