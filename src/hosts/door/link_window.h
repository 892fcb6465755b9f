// How much of the door's output the kernel may hold for the caller, learnt
// from how fast the link empties it: bytes handed over sit in the kernel's
// queue beyond the door's reach, so that queue is kept to about a sixth of a
// second of what the link takes (and a round trip, where it has one),
// however fast the board says it is. It
// starts small and follows the rate measured over each tenth of a second
// while the queue holds something: up to twice as large a step, as small at
// once, where the link set the pace (the queue never emptied); where the
// queue emptied, the link could have taken more, so it only grows.
#pragma once

#include <chrono>
#include <cstddef>

namespace hosts {

class LinkWindow {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr size_t kSmallest = 32;
  static constexpr size_t kFirst = 256;
  static constexpr size_t kLargest = 64 * 1024;
  // Of the link's time, what the kernel's queue may hold.
  static constexpr std::chrono::milliseconds kLatency{150};
  // How long each measure of the rate runs.
  static constexpr std::chrono::milliseconds kMeasure{100};

  // `pending`: what the kernel holds now (0 where that cannot be known).
  // `round_trip`: the link's own (TCP's, as it counts bytes it has sent
  // until they are acknowledged), on top of the sixth of a second.
  void Observe(size_t pending, Clock::time_point now, std::chrono::microseconds round_trip = {});
  // `bytes` handed to the kernel at `now`.
  void Wrote(size_t bytes, Clock::time_point now);

  size_t Window() const { return window_; }
  // What may be handed over now, with `pending` held.
  size_t Room(size_t pending) const { return pending >= window_ ? 0 : window_ - pending; }

 private:
  bool Busy() const { return last_pending_ + written_ > 0; }

  size_t window_ = kFirst;
  size_t last_pending_ = 0;  // at the last look
  size_t written_ = 0;       // since then
  size_t outstanding_ = 0;   // written and not yet seen to leave the queue
  Clock::time_point measuring_since_{};
  size_t drained_ = 0;    // since then
  bool emptied_ = false;  // the queue was seen empty since then
};

}  // namespace hosts
