#include "hosts/cells/picture_schedule.h"

#include "platform/pc/vga_timing.h"

namespace hosts {

namespace {
constexpr pc::RefreshTiming kTiming = pc::kGraphicsTiming;
}  // namespace

PictureSchedule::PictureSchedule(int pictures_per_second)
    : picture_period_(pc::Picoseconds(1e12 / pictures_per_second)),
      refresh_period_(pc::Picoseconds(1e12 * double(kTiming.dots_per_line * kTiming.lines_per_frame) /
                                      double(kTiming.dot_clock_hz))) {}

bool PictureSchedule::Due(pc::Picoseconds when, pc::Picoseconds now) {
  // Half a refresh early still counts: the retrace nearest the picture's time.
  if (started_ && when < next_ - refresh_period_ / 2) return false;
  // Behind time (a slow terminal): a later retrace has passed already.
  if (now - when > refresh_period_) return false;
  // Pictures keep to their own times, so 20 a second is 20, not one every
  // fourth refresh; after a stall of a whole picture or more they start
  // again from this one instead of catching up.
  next_ = started_ && when - next_ < picture_period_ ? next_ + picture_period_ : when + picture_period_;
  started_ = true;
  return true;
}

}  // namespace hosts
