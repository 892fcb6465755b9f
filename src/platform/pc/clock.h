// The software PC's time base, in picoseconds since power-on. A virtual
// clock jumps straight to whatever time the program waits for, so a run
// takes only the time its work takes; a real clock sleeps until then; a
// paced clock is a virtual clock held back to real time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace pc {

using Picoseconds = int64_t;

inline constexpr Picoseconds kPicosecondsPerMillisecond = 1'000'000'000;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Picoseconds Now() = 0;
  // Returns once Now() >= t.
  virtual void WaitUntil(Picoseconds t) = 0;
};

class VirtualClock final : public Clock {
 public:
  Picoseconds Now() override { return now_; }
  void WaitUntil(Picoseconds t) override {
    if (t > now_) now_ = t;
  }

 private:
  Picoseconds now_ = 0;
};

class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  Picoseconds Now() override;
  void WaitUntil(Picoseconds t) override;

 private:
  std::chrono::steady_clock::time_point start_;
};

// Now() is the deadline last reached, so no retrace is ever skipped however
// late the host wakes; a wait returns once real time has reached its
// deadline, pausing (e.g. until the host's next display refresh) while it
// has not. When real time has run more than `max_lag` past a deadline (the
// host stopped calling, as a browser does for a hidden tab), real time is
// re-based onto the deadline instead of racing through the backlog.
class PacedClock final : public Clock {
 public:
  // `real_time` counts from any origin; `pause` returns after some real
  // time has passed.
  PacedClock(std::function<Picoseconds()> real_time, std::function<void()> pause, Picoseconds max_lag);
  Picoseconds Now() override { return now_; }
  void WaitUntil(Picoseconds t) override;

 private:
  std::function<Picoseconds()> real_time_;
  std::function<void()> pause_;
  Picoseconds max_lag_;
  Picoseconds origin_;  // real time at virtual time 0
  Picoseconds now_ = 0;
};

}  // namespace pc
