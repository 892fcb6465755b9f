// The chunks of an animated PNG around image data that libpng compressed:
// signature, IHDR, acTL (its frame count filled in at the end), then per
// frame fcTL and IDAT (first frame) or fdAT, and IEND.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/record/changed_area.h"

namespace hosts {

struct ApngFrame {
  PixelRectangle area;  // over the previous frame, which stays (dispose none, blend source)
  uint16_t delay_num;
  uint16_t delay_den;  // seconds = num / den
  const std::vector<uint8_t>& zlib_stream;
};

class ApngFile {
 public:
  ApngFile() = default;
  ApngFile(const ApngFile&) = delete;
  ApngFile& operator=(const ApngFile&) = delete;
  ~ApngFile();

  // 8-bit RGB, played once. Returns "" or the reason.
  std::string Open(const std::string& path, int width, int height);
  std::string Add(const ApngFrame& frame);
  std::string Close();

 private:
  std::string WriteChunk(const char type[4], const std::vector<uint8_t>& data);
  std::string WriteAnimationControl();

  std::FILE* file_ = nullptr;
  long animation_control_at_ = 0;
  uint32_t frames_ = 0;
  uint32_t sequence_ = 0;
};

}  // namespace hosts
