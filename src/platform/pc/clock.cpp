#include "platform/pc/clock.h"

#include <thread>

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
// to be punctual.
void RealClock::WaitUntil(Picoseconds t) {
  const auto deadline = start_ + std::chrono::nanoseconds((t + 999) / 1000);
  std::this_thread::sleep_until(deadline);
}

}  // namespace pc
