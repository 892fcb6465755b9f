/*
 * Passes the newest picture between two threads through a single slot, with every access under the
 * mutex.
 */
#include "hosts/sdl/frame_mailbox.h"

#include <utility>

namespace hosts {

void FrameMailbox::Post(IndexedImage&& picture) {
  std::lock_guard lock(mutex_);
  waiting_ = std::move(picture);
  fresh_ = true;
  ++posted_;
  posted_at_ = std::chrono::steady_clock::now();
}

bool FrameMailbox::TakeNewest(IndexedImage& out) {
  std::lock_guard lock(mutex_);
  if (!fresh_) return false;
  // The caller's old picture stays in the slot, never handed out, until the next Post replaces it.
  std::swap(out, waiting_);
  fresh_ = false;
  return true;
}

std::chrono::steady_clock::time_point FrameMailbox::NewestPosted() const {
  std::lock_guard lock(mutex_);
  return posted_at_;
}

uint64_t FrameMailbox::PostedCount() const {
  std::lock_guard lock(mutex_);
  return posted_;
}

}  // namespace hosts
