// Which retraces the terminal draws: the one nearest each picture's time,
// none that a later retrace has already overtaken.
#pragma once

#include "platform/pc/clock.h"

namespace hosts {

class PictureSchedule {
 public:
  // Both VGA modes refresh 70.086 times a second (text mode 70.087).
  explicit PictureSchedule(int pictures_per_second);

  // The retrace starting at `when`, seen at `now` (the same on the virtual
  // clock); true when it is to be drawn.
  bool Due(pc::Picoseconds when, pc::Picoseconds now);

 private:
  pc::Picoseconds picture_period_, refresh_period_;
  pc::Picoseconds next_ = 0;  // the next picture's time
  bool started_ = false;
};

}  // namespace hosts
