#include "hosts/record/apng_encoder.h"

#include <numeric>
#include <thread>

extern "C" {
#include <libavutil/rational.h>
}

namespace hosts {

namespace {
constexpr int64_t kDelayTermLimit = 65535;  // fcTL's delay_num and delay_den are 16-bit

size_t FramesCompressedAtOnce() { return std::max(1u, std::thread::hardware_concurrency()); }
}  // namespace

Rational ApngDelay(const pc::RefreshTiming& timing) {
  const Rational period = RefreshPeriod(timing);
  int num = 0, den = 0;
  av_reduce(&num, &den, period.num, period.den, kDelayTermLimit);
  return {num, den};
}

std::string ApngEncoder::Open(const std::string& path, FrameSize size) {
  size_ = size;
  return file_.Open(path, size.width, size.height);
}

std::string ApngEncoder::Add(const IndexedImage& display, const pc::RefreshTiming& timing) {
  const Rational delay = ApngDelay(timing);
  if (held_ && held_->delay.num == delay.num && held_->delay.den == delay.den &&
      (held_->refreshes + 1) * delay.num <= kDelayTermLimit && SameColours(held_->display, display)) {
    ++held_->refreshes;
    return "";
  }
  auto image = std::make_shared<const IndexedImage>(ScaleNearest(display, size_));
  PixelRectangle changed = WholeImage(*image);
  if (held_) {
    // An unchanged picture whose delay cannot grow still needs a frame.
    changed = ChangedArea(*held_->image, *image).value_or(PixelRectangle{0, 0, 1, 1});
    CompressHeld();
  }
  held_ = HeldFrame{display, std::move(image), changed, delay, 1};
  return compressing_.size() < FramesCompressedAtOnce() ? "" : WriteOldest();
}

void ApngEncoder::CompressHeld() {
  const HeldFrame& held = *held_;
  const int64_t num = held.refreshes * held.delay.num;
  const int64_t common = std::gcd(num, held.delay.den);
  compressing_.push_back({held.changed, {num / common, held.delay.den / common},
                          std::async(std::launch::async, [image = held.image, area = held.changed, width = size_.width] {
                            return CompressRgb(ToRgb24(*image), width, area);
                          })});
}

std::string ApngEncoder::WriteOldest() {
  CompressingFrame frame = std::move(compressing_.front());
  compressing_.pop_front();
  const CompressedImage compressed = frame.data.get();
  if (!compressed.error.empty()) return compressed.error;
  return file_.Add(
      ApngFrame{frame.area, uint16_t(frame.delay.num), uint16_t(frame.delay.den), compressed.zlib_stream});
}

std::string ApngEncoder::Finish() {
  if (!held_) return "no refresh to write";
  CompressHeld();
  std::string error;
  while (!compressing_.empty() && error.empty()) error = WriteOldest();
  const std::string closed = file_.Close();
  return error.empty() ? closed : error;
}

}  // namespace hosts
