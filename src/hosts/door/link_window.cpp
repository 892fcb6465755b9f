#include "hosts/door/link_window.h"

#include <algorithm>

namespace hosts {

void LinkWindow::Wrote(size_t bytes, Clock::time_point now) {
  if (bytes == 0) return;
  // After a while with nothing queued, a measure starts with this one; a
  // queue emptied only a moment ago goes on with the measure it was in.
  if (!Busy() && now - measuring_since_ >= kMeasure) {
    measuring_since_ = now;
    drained_ = 0;
    emptied_ = false;
  }
  written_ += bytes;
  outstanding_ += bytes;
}

void LinkWindow::Observe(size_t pending, Clock::time_point now, std::chrono::microseconds round_trip) {
  if (!Busy()) {
    last_pending_ = pending;
    return;
  }
  // In the bytes written, not the kernel's count: a local socket counts
  // the buffers that hold them, hundreds of bytes more for each write.
  const size_t held = last_pending_ + written_;
  const size_t drained = pending == 0 ? outstanding_ : std::min(outstanding_, held > pending ? held - pending : 0);
  outstanding_ -= drained;
  drained_ += drained;
  emptied_ = emptied_ || pending == 0;
  last_pending_ = pending;
  written_ = 0;
  const auto elapsed = now - measuring_since_;
  if (elapsed < kMeasure) return;
  const double rate = double(drained_) / std::chrono::duration<double>(elapsed).count();
  const double seconds = std::chrono::duration<double>(kLatency + round_trip).count();
  const size_t wanted = std::clamp(size_t(rate * seconds), kSmallest, std::min(kLargest, 2 * window_));
  window_ = emptied_ ? std::max(window_, wanted) : wanted;
  measuring_since_ = now;
  drained_ = 0;
  emptied_ = false;
}

}  // namespace hosts
