// Video at the graphics mode's exact refresh rate, 125875/1796 (70.086)
// frames a second, one frame per refresh. The text mode's refreshes
// (70.087 Hz) share that grid: they differ by 4 ppm.
#pragma once

#include <string>

#include "hosts/record/display_scaler.h"
#include "hosts/record/frame_encoder.h"
#include "hosts/record/libav_output.h"

namespace hosts {

enum class VideoCodec { kH264, kVp9, kLosslessH264 };

// The frame rate, an exact rational.
AVRational VideoFrameRate();

class VideoEncoder final : public FrameEncoder {
 public:
  std::string Open(const std::string& path, VideoCodec codec, FrameSize size);
  std::string Add(const IndexedImage& display, const pc::RefreshTiming& timing) override;
  std::string Finish() override;

 private:
  LibavOutput output_;
  int64_t frames_ = 0;
};

}  // namespace hosts
