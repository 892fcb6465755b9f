// Animated PNG, 8-bit RGB (the palette changes with every fade step, and
// APNG has one), played once. libpng compresses each frame's changed
// rectangle, several frames at a time within a memory budget.
//
// Delays are whole milliseconds, which is what browsers keep of any
// fraction: each frame ends at the millisecond nearest the real moment its
// last refresh ends, so a refresh lasts 14 or 15 ms and the whole never
// drifts. A run of identical refreshes becomes one frame of their summed
// time, up to the 65535 ms a delay can state.
#pragma once

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "hosts/record/apng_file.h"
#include "hosts/record/changed_area.h"
#include "hosts/record/display_scaler.h"
#include "hosts/record/frame_encoder.h"
#include "hosts/record/png_image_data.h"
#include "hosts/record/refresh_timing.h"

namespace hosts {

inline constexpr int64_t kLongestApngDelayMs = 65535;

// The delay in ms of a frame shown from `start` to `end` ticks.
int64_t ApngDelayMs(int64_t start, int64_t end);

// How many frames of `size` are compressed at once: one a core, as long as
// their pixels stay within 64 MiB, and at least one.
size_t FramesCompressedAtOnce(FrameSize size);

class ApngEncoder final : public FrameEncoder {
 public:
  std::string Open(const std::string& path, FrameSize size);
  std::string Add(const IndexedImage& display, const pc::RefreshTiming& timing) override;
  std::string Finish() override;

 private:
  struct HeldFrame {
    IndexedImage display;                       // as captured, for spotting repeats cheaply
    std::shared_ptr<const IndexedImage> image;  // scaled
    PixelRectangle changed;
    int64_t start;  // ticks
  };
  struct CompressingFrame {
    PixelRectangle area;
    uint16_t delay_ms;
    std::future<CompressedImage> data;
  };
  void CompressHeld(int64_t end);
  std::string WriteOldest();

  ApngFile file_;
  FrameSize size_{};
  size_t at_once_ = 1;
  int64_t now_ = 0;  // ticks at the start of the next refresh
  std::optional<HeldFrame> held_;
  std::deque<CompressingFrame> compressing_;  // oldest first
};

}  // namespace hosts
