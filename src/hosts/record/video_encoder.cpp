#include "hosts/record/video_encoder.h"

#include "hosts/record/refresh_timing.h"

namespace hosts {

namespace {
LibavStreamSpec SpecFor(VideoCodec codec) {
  const AVRational period = av_inv_q(VideoFrameRate());
  LibavStreamSpec spec{.muxer = nullptr,
                       .encoder = nullptr,
                       .pixel_format = AV_PIX_FMT_YUV420P,
                       .time_base = period,
                       .frame_rate = VideoFrameRate(),
                       .frame_duration = 1,
                       .encoder_options = {},
                       .muxer_options = {}};
  switch (codec) {
    // Big flat blocks compress well at fast settings; the slower ones
    // gained little here but cost two to three times the time.
    case VideoCodec::kH264:
      spec.muxer = "mp4";
      spec.encoder = "libx264";
      spec.encoder_options = {{"preset", "veryfast"}, {"crf", "18"}};
      spec.muxer_options = {{"movflags", "+faststart"}};
      break;
    case VideoCodec::kVp9:
      spec.muxer = "webm";
      spec.encoder = "libvpx-vp9";
      spec.encoder_options = {{"crf", "24"}, {"b", "0"}, {"deadline", "realtime"}, {"cpu-used", "6"}, {"row-mt", "1"}};
      break;
    case VideoCodec::kFfv1:
      spec.muxer = "matroska";
      spec.encoder = "ffv1";
      spec.pixel_format = AV_PIX_FMT_BGR0;  // lossless RGB
      spec.encoder_options = {{"level", "3"}, {"slices", "16"}, {"slicecrc", "1"}};
      break;
  }
  return spec;
}
}  // namespace

AVRational VideoFrameRate() {
  const Rational period = RefreshPeriod(pc::kGraphicsTiming);
  return {int(period.den), int(period.num)};
}

std::string VideoEncoder::Open(const std::string& path, VideoCodec codec, FrameSize size) {
  size_ = size;
  return output_.Open(path, SpecFor(codec), size);
}

std::string VideoEncoder::Add(const IndexedImage& display, const pc::RefreshTiming&) {
  return output_.Write(ScaleToRgb24(display, size_), frames_++);
}

std::string VideoEncoder::Finish() {
  if (frames_ == 0) return "no refresh to write";
  return output_.Finish();
}

}  // namespace hosts
