/*
 * Runs one frame behind its input: Add holds the latest picture back, because its delay is known
 * only when a different one arrives or Finish is called. A released frame is compressed on another
 * thread and queued; WriteOldest takes results from the front, so the file keeps display order
 * whichever task ends first.
 */
#include "hosts/record/apng_encoder.h"

#include <algorithm>
#include <thread>

namespace hosts {

namespace {
constexpr size_t kCompressionMemory = size_t(64) << 20;
constexpr int64_t kMillisecondsPerSecond = 1000;
}  // namespace

int64_t ApngDelayMs(int64_t start, int64_t end) {
  // Rounds the two moments, not their difference, so errors do not add up: ends at 14.3, 28.6 and
  // 42.9 ms give delays of 14, 15 and 14.
  return NearestUnit(end, kMillisecondsPerSecond) - NearestUnit(start, kMillisecondsPerSecond);
}

size_t FramesCompressedAtOnce(FrameSize size) {
  const size_t frame_bytes = size_t(size.width) * size_t(size.height);
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // `size` needs at least one pixel, as its area is the divisor. A 640 by 480 frame allows 218 at
  // once, then cut to the core count.
  return std::clamp(kCompressionMemory / frame_bytes, size_t(1), cores);
}

std::string ApngEncoder::Open(const std::string& path, FrameSize size) {
  size_ = size;
  at_once_ = FramesCompressedAtOnce(size);
  return file_.Open(path, size.width, size.height);
}

std::string ApngEncoder::Add(const IndexedImage& display, const pc::RefreshTiming& timing) {
  const int64_t start = now_;
  now_ += PeriodTicks(timing);
  // now_ has already moved on, so returning here is enough to lengthen the held frame.
  if (held_ && ApngDelayMs(held_->start, now_) <= kLongestApngDelayMs && SameColours(held_->display, display))
    return "";
  auto image = std::make_shared<const IndexedImage>(ScaleNearest(display, size_));
  PixelRectangle changed = WholeImage(*image);
  if (held_) {
    // An unchanged picture whose delay cannot grow still needs a frame.
    changed = ChangedArea(*held_->image, *image).value_or(PixelRectangle{0, 0, 1, 1});
    CompressHeld(start);
  }
  held_ = HeldFrame{display, std::move(image), changed, start};
  return compressing_.size() < at_once_ ? "" : WriteOldest();
}

void ApngEncoder::CompressHeld(int64_t end) {
  const HeldFrame& held = *held_;
  // The task shares ownership of the scaled image, so Add can replace held_ while compression
  // still runs.
  compressing_.push_back({held.changed, uint16_t(ApngDelayMs(held.start, end)),
                          std::async(std::launch::async, [image = held.image, area = held.changed] {
                            return CompressIndexed(*image, area);
                          })});
}

std::string ApngEncoder::WriteOldest() {
  CompressingFrame frame = std::move(compressing_.front());
  compressing_.pop_front();
  const CompressedImage compressed = frame.data.get();
  if (!compressed.error.empty()) return compressed.error;
  return file_.Add(ApngFrame{frame.area, frame.delay_ms, kMillisecondsPerSecond, compressed.zlib_stream});
}

std::string ApngEncoder::Finish() {
  if (!held_) return "no refresh to write";
  CompressHeld(now_);
  std::string error;
  while (!compressing_.empty() && error.empty()) error = WriteOldest();
  // The file is closed even after a failed frame, and the earlier error is the one returned.
  const std::string closed = file_.Close();
  return error.empty() ? closed : error;
}

}  // namespace hosts
