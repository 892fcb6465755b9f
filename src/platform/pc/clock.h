// The software PC's time base, in picoseconds since power-on. A virtual
// clock jumps straight to whatever time the program waits for, so a run
// takes only the time its work takes; a real clock sleeps until then.
#pragma once

#include <chrono>
#include <cstdint>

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

}  // namespace pc
