// Hands finished pictures from the machine thread to the window: only the
// newest one is kept, so a slow display skips pictures instead of falling
// behind.
#pragma once

#include <cstdint>
#include <mutex>

#include "hosts/display/image.h"

namespace hosts {

class FrameMailbox {
 public:
  // Machine thread: replaces whatever picture is waiting.
  void Post(IndexedImage&& picture);
  // Window thread: moves the newest picture into `out` if one has arrived
  // since the last take; false otherwise (then `out` is untouched).
  bool TakeNewest(IndexedImage& out);
  uint64_t PostedCount() const;

 private:
  mutable std::mutex mutex_;
  IndexedImage waiting_;
  bool fresh_ = false;
  uint64_t posted_ = 0;
};

}  // namespace hosts
