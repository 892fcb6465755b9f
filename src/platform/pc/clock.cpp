#include "platform/pc/clock.h"

#include <thread>

namespace pc {

Picoseconds RealClock::Now() {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() * 1000;
}

// Every deadline is measured from the one start time, so sleeping late
// once never shifts the deadlines after it.
void RealClock::WaitUntil(Picoseconds t) {
  const auto deadline = start_ + std::chrono::nanoseconds(t / 1000);
  std::this_thread::sleep_until(deadline);
  while (Now() < t) {
  }
}

}  // namespace pc
