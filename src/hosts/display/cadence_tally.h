// Counts what a display made of the intro's refreshes: how many it
// presented, showed again, or never showed, and how many display refreshes
// each intro refresh stayed on screen (the cadence: 1 1 1 1 1 1 0 on a
// 60 Hz display, 2 2 3 2 ... at 144 Hz).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace hosts {

class CadenceTally {
 public:
  // Display refreshes an intro refresh stayed, 0 to kLongest; longer
  // holds count as kLongest.
  static constexpr int kLongest = 4;

  // One display refresh (or one presentation, in dos-rate) showed refresh
  // `number`; the numbers come in ascending order, repeats allowed.
  void Shown(uint64_t number);

  uint64_t Presented() const { return presented_; }  // distinct refreshes shown
  uint64_t Repeated() const { return repeated_; }    // display refreshes that showed one again
  uint64_t Skipped() const { return skipped_; }      // refreshes between two shown, never shown
  // histogram[n]: intro refreshes that stayed n display refreshes, the one
  // on screen now not yet counted.
  const std::array<uint64_t, kLongest + 1>& Histogram() const { return histogram_; }

  // "presented 601, repeated 0, skipped 99; cadence 0:99 1:601 2:0 3:0 4+:0"
  std::string Summary() const;

 private:
  void Close(uint64_t holds);

  std::optional<uint64_t> current_;
  uint64_t holds_ = 0;
  uint64_t presented_ = 0, repeated_ = 0, skipped_ = 0;
  std::array<uint64_t, kLongest + 1> histogram_{};
};

}  // namespace hosts
