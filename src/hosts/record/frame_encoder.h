// What every output format takes: one refresh after another, then the end.
#pragma once

#include <string>

#include "hosts/display/image.h"
#include "platform/pc/vga_timing.h"

namespace hosts {

class FrameEncoder {
 public:
  virtual ~FrameEncoder() = default;
  // `display` is what the monitor shows for one refresh of `timing`.
  // Returns an empty string, or why the file cannot be written.
  virtual std::string Add(const IndexedImage& display, const pc::RefreshTiming& timing) = 0;
  // Writes what is still held back and closes the file.
  virtual std::string Finish() = 0;
};

}  // namespace hosts
