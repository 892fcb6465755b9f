// How much of the door's output the kernel may hold for the caller, learnt
// from how fast the link empties it: bytes handed over sit in the kernel's
// queue beyond the door's reach, so that queue is kept to about a quarter of
// a second of what the link takes, however fast the board says it is. It
// starts small, grows as fast as the link shows it can take more, and
// shrinks while the link falls behind.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

namespace hosts {

class LinkWindow {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr size_t kSmallest = 32;
  static constexpr size_t kFirst = 256;
  static constexpr size_t kLargest = 64 * 1024;
  // Of the link's time, what the kernel's queue may hold.
  static constexpr std::chrono::milliseconds kLatency{250};

  // `pending`: what the kernel holds now (0 where that cannot be known).
  void Observe(size_t pending, Clock::time_point now);
  // `bytes` handed to the kernel at `now`.
  void Wrote(size_t bytes, Clock::time_point now);
  // More was waiting than the window had room for: the link, not the door,
  // set the pace, so the next measure may shrink the window as well.
  void Withheld() {
    if (busy_since_) limited_ = true;
  }

  size_t Window() const { return window_; }
  // What may be handed over now, with `pending` held.
  size_t Room(size_t pending) const { return pending >= window_ ? 0 : window_ - pending; }

 private:
  size_t window_ = kFirst;
  std::optional<Clock::time_point> busy_since_;  // the queue has not been seen empty since
  Clock::time_point last_shrink_{};
  size_t handed_ = 0;  // since busy_since_
  bool limited_ = false;
};

}  // namespace hosts
