// Animated GIF through giflib, played once. Every other refresh becomes a
// frame (gif_timing.h) with its own exact colour table, so the colours are
// lossless; a frame carries only the rectangle that changed, and a frame
// that changes nothing lengthens the one before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hosts/record/changed_area.h"
#include "hosts/record/display_scaler.h"
#include "hosts/record/frame_encoder.h"

struct GifFileType;

namespace hosts {

class GifEncoder final : public FrameEncoder {
 public:
  GifEncoder() = default;
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;
  ~GifEncoder() override;

  std::string Open(const std::string& path, FrameSize size);
  std::string Add(const IndexedImage& display, const pc::RefreshTiming& timing) override;
  std::string Finish() override;

 private:
  struct HeldFrame {
    IndexedImage image;
    PixelRectangle changed;
    int64_t start;  // ticks
  };
  std::string WriteHeld(int64_t end);
  std::string GiflibFailure(const char* what) const;

  GifFileType* gif_ = nullptr;
  FrameSize size_{};
  int64_t refreshes_ = 0;
  int64_t now_ = 0;  // ticks at the start of the next refresh
  std::optional<HeldFrame> held_;
};

}  // namespace hosts
