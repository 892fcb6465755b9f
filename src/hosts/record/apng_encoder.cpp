#include "hosts/record/apng_encoder.h"

extern "C" {
#include <libavutil/rational.h>
}

#include "hosts/record/png_image_data.h"

namespace hosts {

namespace {
constexpr int64_t kDelayTermLimit = 65535;  // fcTL's delay_num and delay_den are 16-bit
}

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
  IndexedImage image = ScaleNearest(display, size_);
  PixelRectangle changed = WholeImage(image);
  if (held_) {
    // An unchanged picture whose delay cannot grow still needs a frame.
    changed = ChangedArea(held_->image, image).value_or(PixelRectangle{0, 0, 1, 1});
  }
  std::string error = WriteHeld();
  held_ = HeldFrame{display, std::move(image), changed, delay, 1};
  return error;
}

std::string ApngEncoder::WriteHeld() {
  if (!held_) return "";
  const CompressedImage compressed = CompressRgb(ToRgb24(held_->image), size_.width, held_->changed);
  if (!compressed.error.empty()) return compressed.error;
  const int64_t common = std::gcd(held_->refreshes * held_->delay.num, held_->delay.den);
  return file_.Add(ApngFrame{held_->changed, uint16_t(held_->refreshes * held_->delay.num / common),
                             uint16_t(held_->delay.den / common), compressed.zlib_stream});
}

std::string ApngEncoder::Finish() {
  if (!held_) return "no refresh to write";
  std::string error = WriteHeld();
  const std::string closed = file_.Close();
  return error.empty() ? closed : error;
}

}  // namespace hosts
