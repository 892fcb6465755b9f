/*
 * Supplies either a virtual clock or one that counts picoseconds from its own creation and passes
 * waits to a callback as steady_clock deadlines.
 */
#include "hosts/cells/waiting_clock.h"

namespace hosts {

namespace {
class WaitingClock final : public pc::Clock {
 public:
  explicit WaitingClock(WaitUntilDeadline wait) : wait_(std::move(wait)), start_(std::chrono::steady_clock::now()) {}

  pc::Picoseconds Now() override {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() * 1000;
  }
  // Rounds up to whole nanoseconds, so the deadline never falls before t: 2001 ps becomes 3 ns.
  void WaitUntil(pc::Picoseconds t) override { wait_(start_ + std::chrono::nanoseconds((t + 999) / 1000)); }

 private:
  WaitUntilDeadline wait_;
  std::chrono::steady_clock::time_point start_;
};
}  // namespace

std::unique_ptr<pc::Clock> HostClock(bool virtual_clock, WaitUntilDeadline wait) {
  if (virtual_clock) return std::make_unique<pc::VirtualClock>();
  return std::make_unique<WaitingClock>(std::move(wait));
}

}  // namespace hosts
