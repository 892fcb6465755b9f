// Reads recordings back through real decoders, and the headless host's
// shots, for comparing the two.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/display/image.h"

namespace testing_support {

struct RgbFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // packed, three bytes a pixel
};

// Every frame of the file's video stream as libavcodec decodes it, in RGB.
std::vector<RgbFrame> DecodeFrames(const std::string& path);

// Mean absolute difference per channel; the frames must be of one size.
double MeanAbsoluteError(const RgbFrame& a, const RgbFrame& b);
// The same over only the pixels where `b` and `other` differ.
double MeanAbsoluteErrorWhereDiffering(const RgbFrame& a, const RgbFrame& b, const RgbFrame& other);

// `pixels` in the colours of `palette`, every pixel a block_width x
// block_height block.
RgbFrame Blocks(const hosts::IndexedImage& pixels, const hosts::IndexedImage& palette, int block_width,
                int block_height);

struct ApngFrameControl {
  uint32_t width, height, x, y;
  uint16_t delay_num, delay_den;
};

struct ApngTiming {
  uint32_t frames_announced = 0;         // acTL
  std::vector<ApngFrameControl> frames;  // fcTL, in order
};

// The animation chunks of an APNG file, read chunk by chunk.
ApngTiming ReadApngTiming(const std::string& path);

// The delays (1/100 s) of a GIF's frames as giflib's decoder reads them;
// empty when giflib cannot read the file.
std::vector<int> ReadGifDelays(const std::string& path);

}  // namespace testing_support
