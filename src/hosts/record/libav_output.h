// One video stream at a constant frame rate through a libavcodec encoder
// into a libavformat muxer, fed with displays scaled straight into the
// encoder's picture (4:2:0 Y'CbCr or packed RGB).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hosts/display/image.h"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

#include "hosts/record/display_scaler.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace hosts {

struct LibavStreamSettings {
  const char* muxer;
  const char* encoder;
  AVPixelFormat pixel_format;
  AVRational frame_rate;  // the time base is one frame
  int threads;  // at most
  std::vector<std::pair<const char*, const char*>> encoder_options;
  std::vector<std::pair<const char*, const char*>> muxer_options;
};

class LibavOutput {
 public:
  LibavOutput() = default;
  LibavOutput(const LibavOutput&) = delete;
  LibavOutput& operator=(const LibavOutput&) = delete;
  ~LibavOutput();

  // Returns an empty string, or why the file cannot be written.
  std::string Open(const std::string& path, const LibavStreamSettings& settings, FrameSize size);
  // `display` scaled to the frame size; `frame` counts from 0.
  std::string Write(const IndexedImage& display, int64_t frame);
  std::string Finish();

 private:
  std::string SendToEncoder(const AVFrame* frame);
  void Close();

  AVFormatContext* muxer_ = nullptr;
  AVCodecContext* encoder_ = nullptr;
  AVStream* stream_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
};

}  // namespace hosts
