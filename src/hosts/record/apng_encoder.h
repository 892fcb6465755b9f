// Animated PNG, 8-bit RGB (the palette changes with every fade step, and
// APNG has one), played once. libpng compresses each frame's changed
// rectangle, several frames at a time. A frame's delay is its refresh
// period as the closest fraction with 16-bit terms; a run of identical
// refreshes of one mode becomes one frame with the summed delay, as long as
// that stays exact.
#pragma once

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

// The refresh period as APNG can state it: 533/37356 s for the graphics
// mode, 127/8901 s for the text mode (both within 0.03 ppm).
Rational ApngDelay(const pc::RefreshTiming& timing);

class ApngEncoder final : public FrameEncoder {
 public:
  std::string Open(const std::string& path, FrameSize size);
  std::string Add(const IndexedImage& display, const pc::RefreshTiming& timing) override;
  std::string Finish() override;

 private:
  struct HeldFrame {
    IndexedImage display;  // as captured, for spotting repeats cheaply
    std::shared_ptr<const IndexedImage> image;  // scaled
    PixelRectangle changed;
    Rational delay;
    int refreshes;
  };
  struct CompressingFrame {
    PixelRectangle area;
    Rational delay;
    std::future<CompressedImage> data;
  };
  void CompressHeld();
  std::string WriteOldest();

  ApngFile file_;
  FrameSize size_{};
  std::optional<HeldFrame> held_;
  std::deque<CompressingFrame> compressing_;  // oldest first
};

}  // namespace hosts
