#include "platform/pc/clock.h"

#include <thread>
#include <utility>

namespace pc {

Picoseconds RealClock::Now() {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() * 1000;
}

// Every deadline is measured from the one start time, so sleeping late
// once never shifts the deadlines after it. The deadline is rounded up to
// the clock's nanoseconds, so once the sleep is over Now() >= t already
// holds and no time is spent spinning: the thread sleeps through the whole
// wait, late by the scheduler's wake-up latency rather than burning a core
// to be punctual. A sleep that ends early (as Windows' may, by up to a
// millisecond) is slept again.
void RealClock::WaitUntil(Picoseconds t) {
  const auto deadline = start_ + std::chrono::nanoseconds((t + 999) / 1000);
  while (std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

PacedClock::PacedClock(std::function<Picoseconds()> real_time, std::function<void()> pause, Picoseconds max_lag)
    : real_time_(std::move(real_time)), pause_(std::move(pause)), max_lag_(max_lag), origin_(real_time_()) {}

void PacedClock::WaitUntil(Picoseconds t) {
  if (t <= now_) return;
  now_ = t;
  const Picoseconds lag = real_time_() - origin_ - t;
  if (lag > max_lag_) origin_ += lag;
  while (real_time_() - origin_ < t) pause_();
}

}  // namespace pc
