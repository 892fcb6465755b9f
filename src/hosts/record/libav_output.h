// One video stream at a constant frame rate through a libavcodec encoder
// into a libavformat muxer, fed with displays scaled straight into the
// encoder's picture (4:2:0 Y'CbCr or packed RGB). The encoder and the muxer
// run on a thread of their own, so that the caller scales the next picture
// while the encoder works on the one before: two pictures take turns.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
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
  int threads;            // at most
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
  // `display` scaled to the frame size; `frame` counts from 0. An error of
  // the encoder or the file may come with a later call or with Finish.
  std::string Write(const IndexedImage& display, int64_t frame);
  // A packed RGB frame of the frame size (blended frames, the CRT look).
  std::string WriteRgb(const std::vector<uint8_t>& rgb, int64_t frame);
  std::string Finish();

 private:
  // The picture the caller may fill now: the encoding thread has taken
  // the one handed over before, and is done with this one.
  AVFrame* FreePicture();
  // Hands the filled picture to the encoding thread; returns its first error.
  std::string HandOver(AVFrame* picture, int64_t frame);
  void EncodeHandedPictures();
  // Waits until every picture handed over is encoded, then ends the thread.
  void StopEncodingThread();
  std::string SendToEncoder(const AVFrame* frame);
  void Close();

  AVFormatContext* muxer_ = nullptr;
  AVCodecContext* encoder_ = nullptr;
  AVStream* stream_ = nullptr;
  AVFrame* pictures_[2] = {nullptr, nullptr};
  int next_picture_ = 0;
  AVPacket* packet_ = nullptr;

  std::thread encoding_;
  std::mutex mutex_;
  std::condition_variable changed_;
  AVFrame* handed_ = nullptr;  // filled, not yet taken by the encoding thread
  bool stopping_ = false;
  std::string error_;  // the encoding thread's first
};

}  // namespace hosts
