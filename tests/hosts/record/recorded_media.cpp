/*
 * Turns recordings back into plain RGB pixels and timing values that tests can compare with
 * expected ones. Video and image files go through libavformat and libavcodec, and each decoded
 * frame is converted to packed RGB; expected pictures are built in the same layout from indexed
 * images, so the two error measures can go byte by byte. Timing is read apart from the pixels,
 * from the PNG chunks directly or through giflib. A file that cannot be opened gives an empty
 * result and no exception, so callers have to check what they got.
 */
#include "recorded_media.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace testing_support {

namespace {
RgbFrame ToRgb(const AVFrame* frame) {
  RgbFrame out{frame->width, frame->height, std::vector<uint8_t>(size_t(frame->width) * frame->height * 3)};
  SwsContext* convert =
      sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width, frame->height,
                     AV_PIX_FMT_RGB24, SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
  // The matrix must match the one the frame is tagged with, or BT.709 colours come out shifted;
  // untagged frames get the library's default.
  const int* coefficients = sws_getCoefficients(frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
  // The output is full range; brightness 0 and 1 << 16, which is 1.0 in 16.16 fixed point, leave
  // contrast and saturation unchanged.
  sws_setColorspaceDetails(convert, coefficients, frame->color_range == AVCOL_RANGE_JPEG, coefficients, 1, 0, 1 << 16,
                           1 << 16);
  uint8_t* planes[1] = {out.rgb.data()};
  const int stride = out.width * 3;
  sws_scale(convert, frame->data, frame->linesize, 0, frame->height, planes, &stride);
  sws_freeContext(convert);
  return out;
}

// The cast comes before the shift by 24 because a first byte of 128 or more would reach the sign
// bit of an int.
uint32_t Big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
uint16_t Big16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
}  // namespace

std::vector<RgbFrame> DecodeFrames(const std::string& path) {
  std::vector<RgbFrame> frames;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return frames;
  avformat_find_stream_info(format, nullptr);
  const AVCodec* codec = nullptr;
  const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  AVCodecContext* decoder = stream >= 0 ? avcodec_alloc_context3(codec) : nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  if (decoder && avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar) >= 0 &&
      avcodec_open2(decoder, codec, nullptr) >= 0) {
    // One packet may yield no frame or several, so frames are taken until the decoder has none
    // ready.
    auto drain = [&] {
      while (avcodec_receive_frame(decoder, frame) >= 0) frames.push_back(ToRgb(frame));
    };
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) >= 0) drain();
      av_packet_unref(packet);
    }
    // A null packet ends the input and makes the decoder release the frames it still holds back;
    // without it the last ones would be lost.
    avcodec_send_packet(decoder, nullptr);
    drain();
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&format);
  return frames;
}

double MeanAbsoluteError(const RgbFrame& a, const RgbFrame& b) {
  // Pictures that cannot be compared get an error so large that no sensible upper limit accepts
  // it.
  if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 1e9;
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return sum / double(a.rgb.size());
}

// Measures a against b only at pixels where b and other differ, so a small moving part is not
// averaged away by a still background. One differing channel makes all three channels of the pixel
// count.
double MeanAbsoluteErrorWhereDiffering(const RgbFrame& a, const RgbFrame& b, const RgbFrame& other) {
  if (a.rgb.size() != b.rgb.size() || b.rgb.size() != other.rgb.size()) return 1e9;
  double sum = 0;
  size_t count = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3) {
    if (std::equal(&b.rgb[i], &b.rgb[i] + 3, &other.rgb[i])) continue;
    for (size_t c = i; c < i + 3; ++c) sum += std::abs(int(a.rgb[c]) - int(b.rgb[c]));
    count += 3;
  }
  return count == 0 ? 1e9 : sum / double(count);
}

// Indices come from one image and colours from the other, which allows a picture shown in a later
// palette. With blocks 6 high, output rows 0-5 repeat source row 0 and row 6 starts source row 1.
RgbFrame Blocks(const hosts::IndexedImage& pixels, const hosts::IndexedImage& palette, int block_width,
                int block_height) {
  RgbFrame out{pixels.width * block_width, pixels.height * block_height, {}};
  out.rgb.resize(size_t(out.width) * out.height * 3);
  uint8_t* to = out.rgb.data();
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x, to += 3) {
      const hosts::Rgb8& c = palette.palette[pixels.pixels[size_t(y / block_height) * pixels.width + x / block_width]];
      std::copy(c.begin(), c.end(), to);
    }
  return out;
}

ApngTiming ReadApngTiming(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ApngTiming timing;
  // Chunks start after the 8-byte signature, and each adds 12 bytes to its data for length, type
  // and checksum: a 13-byte header chunk at 8 puts the next at 33.
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = Big32(&bytes[at]);
    const std::string type(bytes.begin() + long(at + 4), bytes.begin() + long(at + 8));
    const uint8_t* data = &bytes[at + 8];
    if (at + 12 + length > bytes.size()) break;
    if (type == "acTL") timing.frames_announced = Big32(data);
    // The first four data bytes are a sequence number, so reading starts at 4.
    if (type == "fcTL")
      timing.frames.push_back(
          {Big32(data + 4), Big32(data + 8), Big32(data + 12), Big32(data + 16), Big16(data + 20), Big16(data + 22)});
    at += 12 + length;
  }
  return timing;
}

std::vector<int> ReadGifDelays(const std::string& path) {
  std::vector<int> delays;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return delays;
  if (DGifSlurp(gif) == GIF_OK) {
    for (int i = 0; i < gif->ImageCount; ++i) {
      // An image without a graphics control block keeps its place in the list with a delay of 0.
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, i, &control);
      delays.push_back(control.DelayTime);
    }
  }
  DGifCloseFile(gif, &error);
  return delays;
}

}  // namespace testing_support
