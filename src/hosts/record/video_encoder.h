// Video at the graphics mode's exact refresh rate, 125875/1796 (70.086)
// frames a second, one frame per refresh. The text mode's refreshes
// (70.087 Hz) share that grid: they differ by 4 ppm. Or, for sharing
// sites, at 60, 50 or 30 frames a second (frame_rate_converter.h).
#pragma once

#include <memory>
#include <string>

#include "hosts/display/crt_look.h"
#include "hosts/record/display_scaler.h"
#include "hosts/record/frame_encoder.h"
#include "hosts/record/frame_rate_converter.h"
#include "hosts/record/libav_output.h"
#include "hosts/record/record_options.h"

namespace hosts {

enum class VideoCodec { kH264, kVp9, kLosslessH264 };

// The frame rate, an exact rational.
AVRational VideoFrameRate();

// Memory stays a few frames' worth whatever the machine: at most this many
// encoder threads (libx264 by default runs 1.5 frame threads a core, each
// holding frames of its own).
inline constexpr int kEncoderThreads = 4;

class VideoEncoder final : public FrameEncoder {
 public:
  // `threads` other than kEncoderThreads only to measure the encoders
  // (bench/encoder_threads.cpp).
  std::string Open(const std::string& path, VideoCodec codec, FrameSize size, const VideoFrames& frames,
                   int threads = kEncoderThreads);
  std::string Add(const IndexedImage& display, const pc::RefreshTiming& timing) override;
  std::string Finish() override;

 private:
  // What the monitor shows, at the frame size, in the chosen look.
  std::vector<uint8_t> Paint(const IndexedImage& display);

  LibavOutput output_;
  FrameSize size_{};
  Look look_ = Look::kSharp;
  CrtRenderer crt_;
  std::vector<uint32_t> crt_pixels_;
  std::unique_ptr<FrameRateConverter> converter_;  // at a rate of the user's
  int64_t frames_ = 0;
};

}  // namespace hosts
