// Hands finished pictures from the machine thread to the window: only the
// newest one is kept, so a slow display skips pictures instead of falling
// behind. Pictures are numbered from 1 in the order posted, and stamped
// with the moment they were posted (their retrace's start).
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "hosts/common/image.h"

namespace hosts {

class FrameMailbox {
 public:
  // Machine thread: replaces whatever picture is waiting.
  void Post(IndexedImage&& picture);
  // Window thread: moves the newest picture into `out` if one has arrived
  // since the last take; false otherwise (then `out` is untouched).
  bool TakeNewest(IndexedImage& out);
  uint64_t PostedCount() const;  // also the newest picture's number
  // When the newest picture was posted; meaningless before the first.
  std::chrono::steady_clock::time_point NewestPosted() const;

 private:
  mutable std::mutex mutex_;
  IndexedImage waiting_;
  bool fresh_ = false;
  uint64_t posted_ = 0;
  std::chrono::steady_clock::time_point posted_at_{};
};

}  // namespace hosts
