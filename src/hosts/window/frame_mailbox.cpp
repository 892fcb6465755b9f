/*
 * One slot under one mutex: a post overwrites picture and stamp together, and a take marks the
 * slot stale.
 */
#include "hosts/window/frame_mailbox.h"

#include <utility>

namespace hosts {

void FrameMailbox::Post(IndexedImage&& picture) {
  std::lock_guard lock(mutex_);
  waiting_ = std::move(picture);
  fresh_ = true;
  ++posted_;
  waiting_stamp_ = {posted_, std::chrono::steady_clock::now()};
}

bool FrameMailbox::TakeNewest(IndexedImage& out, PostStamp* taken) {
  std::lock_guard lock(mutex_);
  if (!fresh_) return false;
  // The caller's old picture lands in the slot, unread while fresh_ is false, until a post
  // replaces it.
  std::swap(out, waiting_);
  if (taken) *taken = waiting_stamp_;
  fresh_ = false;
  return true;
}

PostStamp FrameMailbox::Newest() const {
  std::lock_guard lock(mutex_);
  return waiting_stamp_;
}

uint64_t FrameMailbox::PostedCount() const {
  std::lock_guard lock(mutex_);
  return posted_;
}

}  // namespace hosts
