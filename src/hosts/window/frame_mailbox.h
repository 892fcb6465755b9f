// Hands finished pictures from the machine thread to the window: only the
// newest one is kept, so a slow display skips pictures instead of falling
// behind. Pictures are numbered from 1 in the order posted, and stamped
// with the moment they were posted (their retrace's start).
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "hosts/display/image.h"

namespace hosts {

// A picture's number and when it was posted.
struct PostStamp {
  uint64_t number = 0;  // 0: none yet
  std::chrono::steady_clock::time_point posted{};
};

class FrameMailbox {
 public:
  // Machine thread: replaces whatever picture is waiting.
  void Post(IndexedImage&& picture);
  // Window thread: moves the newest picture into `out` if one has arrived
  // since the last take, and its stamp into `taken`; false otherwise (then
  // both are untouched).
  bool TakeNewest(IndexedImage& out, PostStamp* taken = nullptr);
  uint64_t PostedCount() const;
  PostStamp Newest() const;

 private:
  mutable std::mutex mutex_;
  IndexedImage waiting_;
  bool fresh_ = false;
  uint64_t posted_ = 0;
  PostStamp waiting_stamp_;
};

}  // namespace hosts
