#include "hosts/door/link_window.h"

#include <algorithm>

namespace hosts {

namespace {
// While the queue stays full this long, the window halves.
constexpr std::chrono::seconds kStuck{1};
// Shorter times than a look's are not measured.
constexpr std::chrono::milliseconds kShortest{5};
}  // namespace

void LinkWindow::Observe(size_t pending, Clock::time_point now) {
  if (!busy_since_) return;
  if (pending == 0) {
    // All handed over since busy_since_ went in that time: the link takes
    // at least that fast, and no faster where it set the pace. At most
    // doubling, so that one quick look is not trusted far.
    const auto elapsed = std::max<Clock::duration>(now - *busy_since_, kShortest);
    const double rate = double(handed_) / std::chrono::duration<double>(elapsed).count();
    const size_t wanted = std::clamp(size_t(rate * std::chrono::duration<double>(kLatency).count()), kSmallest,
                                     std::min(kLargest, 2 * window_));
    window_ = limited_ ? wanted : std::max(window_, wanted);
    busy_since_.reset();
    handed_ = 0;
    limited_ = false;
    return;
  }
  if (now - *busy_since_ >= kStuck && now - last_shrink_ >= kStuck) {
    window_ = std::max(kSmallest, window_ / 2);
    last_shrink_ = now;
  }
}

void LinkWindow::Wrote(size_t bytes, Clock::time_point now) {
  if (bytes == 0) return;
  if (!busy_since_) {
    busy_since_ = now;
    last_shrink_ = now;
  }
  handed_ += bytes;
}

}  // namespace hosts
