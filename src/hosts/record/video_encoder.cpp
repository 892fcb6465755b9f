#include "hosts/record/video_encoder.h"

#include "hosts/record/refresh_timing.h"

namespace hosts {

namespace {
// No more look-ahead than this (libvpx by default holds 25 frames).
constexpr const char* kLookaheadFrames = "10";

// Flat blocks of a few colours, measured over refreshes 100-700 of a run at
// 1600x1200 (docs/record.md): x264's slower analysis (preset veryfast,
// psy-rd, adaptive quantisation) bought a smaller file at a lower PSNR in
// four times the time, so the fastest preset, with CABAC and the 8x8
// transform back, and frame threads, which keep the main thread free,
// where sliced threads made it wait for every frame.
LibavStreamSettings VideoStreamSettings(VideoCodec codec, int fps, int threads) {
  LibavStreamSettings settings{.muxer = nullptr,
                               .encoder = nullptr,
                               .pixel_format = AV_PIX_FMT_YUV420P,
                               .frame_rate = fps ? AVRational{fps, 1} : VideoFrameRate(),
                               .threads = threads,
                               .encoder_options = {},
                               .muxer_options = {}};
  switch (codec) {
    case VideoCodec::kH264:
      settings.muxer = "mp4";
      settings.encoder = "libx264";
      settings.encoder_options = {{"preset", "ultrafast"},
                                  {"crf", "20"},
                                  {"rc-lookahead", kLookaheadFrames},
                                  {"x264-params", "cabac=1:8x8dct=1:partitions=i8x8,i4x4:sync-lookahead=0"}};
      settings.muxer_options = {{"movflags", "+faststart"}};
      break;
    // Realtime at its fastest speed, four tile columns for the row threads.
    // libvpx takes cpu-used 9, libavcodec's "cpu-used" only up to 8: its
    // older name "speed" passes 9 on. 9 took 10-40 % less CPU than 8 for a
    // file 6 % larger at 0.1 dB less. The "good" deadline, even at cpu-used
    // 5 with row threads, took six times as long for a file half the size.
    case VideoCodec::kVp9:
      settings.muxer = "webm";
      settings.encoder = "libvpx-vp9";
      settings.encoder_options = {{"crf", "24"},         {"b", "0"},      {"deadline", "realtime"},
                                  {"speed", "9"},        {"row-mt", "1"}, {"tile-columns", "2"},
                                  {"lag-in-frames", "0"}};
      break;
    // Lossless RGB. FFV1 was tried first: libavcodec 59's encoder zeroes a
    // worst-case output buffer of 148 bytes a pixel (284 MB at 1600x1200),
    // and its files of the default run came out 1.6 times larger, in 2.6
    // times the time. CABAC makes the lossless file 40 % smaller.
    case VideoCodec::kLosslessH264:
      settings.muxer = "matroska";
      settings.encoder = "libx264rgb";
      settings.pixel_format = AV_PIX_FMT_RGB24;
      settings.encoder_options = {{"preset", "ultrafast"},
                                  {"qp", "0"},
                                  {"rc-lookahead", kLookaheadFrames},
                                  {"x264-params", "cabac=1:sync-lookahead=0"}};
      break;
  }
  return settings;
}
}  // namespace

AVRational VideoFrameRate() {
  const Rational period = RefreshPeriod(pc::kGraphicsTiming);
  return {int(period.den), int(period.num)};
}

std::string VideoEncoder::Open(const std::string& path, VideoCodec codec, FrameSize size, const VideoFrames& frames,
                               int threads) {
  size_ = size;
  look_ = frames.look;
  if (look_ != Look::kSharp) crt_.SetLook(look_);
  if (frames.fps != 0) {
    converter_ = std::make_unique<FrameRateConverter>(
        frames.fps, kTicksPerSecond, frames.blend,
        [this](const std::vector<uint8_t>& rgb) { return output_.WriteRgb(rgb, frames_++); });
  }
  return output_.Open(path, VideoStreamSettings(codec, frames.fps, threads), size);
}

std::vector<uint8_t> VideoEncoder::Paint(const IndexedImage& display) {
  if (look_ == Look::kSharp) {
    std::vector<uint8_t> rgb(size_t(size_.width) * size_.height * 3);
    ScaleToRgb24(display, size_, rgb.data(), ptrdiff_t(size_.width) * 3);
    return rgb;
  }
  crt_pixels_.resize(size_t(size_.width) * size_.height);
  crt_.Draw(display, Rect{0, 0, size_.width, size_.height}, crt_pixels_.data(), size_.width);
  std::vector<uint8_t> rgb(crt_pixels_.size() * 3);
  for (size_t i = 0; i < crt_pixels_.size(); ++i) {
    rgb[3 * i] = uint8_t(crt_pixels_[i] >> 16);
    rgb[3 * i + 1] = uint8_t(crt_pixels_[i] >> 8);
    rgb[3 * i + 2] = uint8_t(crt_pixels_[i]);
  }
  return rgb;
}

std::string VideoEncoder::Add(const IndexedImage& display, const pc::RefreshTiming& timing) {
  if (converter_) return converter_->Add(Paint(display), PeriodTicks(timing));
  // Sharp frames go straight from the display into the encoder's picture.
  if (look_ == Look::kSharp) return output_.Write(display, frames_++);
  return output_.WriteRgb(Paint(display), frames_++);
}

std::string VideoEncoder::Finish() {
  if (converter_) {
    std::string error = converter_->Finish();
    if (!error.empty()) return error;
  }
  if (frames_ == 0) return "no refresh to write";
  return output_.Finish();
}

}  // namespace hosts
