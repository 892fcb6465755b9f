// Turns the run's refreshes (70.086 a second) into a video's frames at a
// sharing site's rate. Frame k stands for the instant k / fps after the
// first refresh began; it shows the refresh on screen then, by the
// window's host-rate rule (refresh_picker.h), or with `blend` the mean of
// the refreshes its 1 / fps covers, each weighted by its time in it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hosts {

class FrameRateConverter {
 public:
  // Packed RGB frames of one size; returns an empty string or why the
  // frame could not be written.
  using Sink = std::function<std::string(const std::vector<uint8_t>& rgb)>;

  // `ticks_per_second`: the unit of the refresh periods given to Add.
  FrameRateConverter(int fps, int64_t ticks_per_second, bool blend, Sink sink);

  // The next refresh, `rgb` what it shows, lasting `period` ticks.
  std::string Add(std::vector<uint8_t> rgb, int64_t period);
  // The frames up to the end of the last refresh.
  std::string Finish();

  int64_t Frames() const { return frame_; }

 private:
  // Times in ticks x fps, so that frame instants (k x ticks_per_second)
  // and refresh starts are both whole numbers.
  int64_t FrameInstant(int64_t k) const { return k * ticks_per_second_; }
  std::string ExactUpTo(int64_t until);
  std::string Blend(const std::vector<uint8_t>& rgb, int64_t from, int64_t to);

  int64_t fps_;
  int64_t ticks_per_second_;
  bool blend_;
  Sink sink_;
  int64_t frame_ = 0;  // the next frame to write
  // The refreshes held: the one on screen and the newest.
  std::vector<std::vector<uint8_t>> pictures_;
  std::vector<int64_t> starts_;
  uint64_t first_held_ = 0;
  std::optional<uint64_t> shown_;
  int64_t end_ = 0;  // of the newest refresh
  // Blending: the frame being mixed, in 256ths.
  std::vector<uint32_t> mix_;
  int mixed_weight_ = 0;
};

}  // namespace hosts
